// Example objects: the shapes as corner coordinates and edge lists, in model units.
#include "examples/generator/example_objects.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <utility>

namespace examples {

namespace {

using num::Real48;

constexpr std::uint16_t kColour = 15;  // not stored in the files

void Add(obj::WireObject& o, double x, double y, double z) {
  o.AddPoint(geo::Vec3{Real48(x), Real48(y), Real48(z)});
}

void Join(obj::WireObject& o, std::initializer_list<std::pair<int, int>> edges) {
  for (auto [a, b] : edges) o.AddEdge(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
}

// An axis-aligned box: bottom face 1-2-3-4, top face 5-6-7-8 above it, then the uprights.
std::unique_ptr<obj::WireObject> Cuboid(const std::string& name, double x0, double x1, double y0,
                                        double y1, double z0, double z1) {
  auto o = std::make_unique<obj::WireObject>(name, kColour);
  for (double z : {z0, z1}) {
    Add(*o, x0, y0, z);
    Add(*o, x1, y0, z);
    Add(*o, x1, y1, z);
    Add(*o, x0, y1, z);
  }
  Join(*o, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 8}, {8, 5}});
  Join(*o, {{1, 5}, {2, 6}, {3, 7}, {4, 8}});
  return o;
}

// A square base 1-2-3-4 at height z0 with the apex 5 above its middle.
std::unique_ptr<obj::WireObject> SquarePyramid(const std::string& name, double half, double z0,
                                               double apex) {
  auto o = std::make_unique<obj::WireObject>(name, kColour);
  Add(*o, -half, -half, z0);
  Add(*o, half, -half, z0);
  Add(*o, half, half, z0);
  Add(*o, -half, half, z0);
  Add(*o, 0, 0, apex);
  Join(*o, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 5}, {3, 5}, {4, 5}});
  return o;
}

// Adds the unjoined mirror image of every point through pivot: the point mean, which the
// object turns and scales about, becomes the pivot; nothing more is drawn.
void PivotAt(obj::WireObject& o, double px, double py, double pz) {
  const int n = o.PointCount();
  for (int i = 1; i <= n; ++i) {
    const geo::Vec3 p = o.Points().At(i);
    Add(o, 2 * px - p.x.ToDouble(), 2 * py - p.y.ToDouble(), 2 * pz - p.z.ToDouble());
  }
}

// A flat rectangle in the plane y = y0, from (x0, z0) to (x1, z1).
void Panel(obj::WireObject& o, double x0, double x1, double y0, double z0, double z1) {
  const int b = o.PointCount();
  Add(o, x0, y0, z0);
  Add(o, x1, y0, z0);
  Add(o, x1, y0, z1);
  Add(o, x0, y0, z1);
  Join(o, {{b + 1, b + 2}, {b + 2, b + 3}, {b + 3, b + 4}, {b + 4, b + 1}});
}

// Appends a box's 8 points and 12 edges to o.
void AddCuboid(obj::WireObject& o, double x0, double x1, double y0, double y1, double z0,
               double z1) {
  const int b = o.PointCount();
  for (double z : {z0, z1}) {
    Add(o, x0, y0, z);
    Add(o, x1, y0, z);
    Add(o, x1, y1, z);
    Add(o, x0, y1, z);
  }
  Join(o, {{b + 1, b + 2},
           {b + 2, b + 3},
           {b + 3, b + 4},
           {b + 4, b + 1},
           {b + 5, b + 6},
           {b + 6, b + 7},
           {b + 7, b + 8},
           {b + 8, b + 5}});
  Join(o, {{b + 1, b + 5}, {b + 2, b + 6}, {b + 3, b + 7}, {b + 4, b + 8}});
}

// An arm hanging from the shoulder at (x, 0, 150): upper arm, forearm and a hand, pivoting on
// the shoulder.
std::unique_ptr<obj::WireObject> Arm(double x) {
  auto o = std::make_unique<obj::WireObject>("Child", kColour);
  AddCuboid(*o, x - 20, x + 20, -25, 25, 20, 160);
  AddCuboid(*o, x - 16, x + 16, -20, 20, -90, 20);
  AddCuboid(*o, x - 24, x + 24, -28, 28, -140, -90);
  PivotAt(*o, x, 0, 150);
  return o;
}

// A leg from the hip at (x, 0, -80) down to a foot pointing to -y, pivoting on the hip.
std::unique_ptr<obj::WireObject> Leg(double x) {
  auto o = std::make_unique<obj::WireObject>("Child", kColour);
  AddCuboid(*o, x - 32, x + 32, -35, 35, -290, -80);
  AddCuboid(*o, x - 36, x + 36, -75, 40, -320, -290);
  PivotAt(*o, x, 0, -80);
  return o;
}

// The same object stood up for the perspective view (y up, z towards the viewer): model
// (x, y, z) becomes (x, z, -y), so a front built at -y faces the viewer.
std::unique_ptr<obj::WireObject> StoodUp(const obj::WireObject& o) {
  auto up = std::make_unique<obj::WireObject>(o.Name, kColour);
  for (int i = 1; i <= o.PointCount(); ++i) {
    const geo::Vec3 p = o.Points().At(i);
    up->AddPoint(geo::Vec3{p.x, p.z, -p.y});
  }
  for (int i = 1; i <= o.EdgeCount(); ++i) up->AddEdge(o.Edges().At(i).a, o.Edges().At(i).b);
  return up;
}

}  // namespace

std::unique_ptr<obj::WireObject> Box(const std::string& name) {
  return Cuboid(name, -80, 80, -60, 60, -50, 50);
}

std::unique_ptr<obj::WireObject> Pyramid(const std::string& name) {
  return SquarePyramid(name, 80, -30, 120);
}

std::unique_ptr<obj::GroupObject> Robot(const std::string& name) {
  auto robot = std::make_unique<obj::GroupObject>(name, kColour);
  robot->AddChild(Cuboid("Child", -40, 40, -25, 25, -20, 60));     // 1 torso
  robot->AddChild(Cuboid("Child", -22, 22, -20, 20, 68, 108));     // 2 head
  robot->AddChild(Cuboid("Child", -62, -46, -10, 10, -10, 55));    // 3 left arm
  robot->AddChild(Cuboid("Child", 46, 62, -10, 10, -10, 55));      // 4 right arm
  robot->AddChild(Cuboid("Child", -32, -10, -14, 14, -100, -24));  // 5 left leg
  robot->AddChild(Cuboid("Child", 10, 32, -14, 14, -100, -24));    // 6 right leg
  robot->AddChild(SquarePyramid("Child", 8, 108, 130));            // 7 antenna
  return robot;
}

std::unique_ptr<obj::GroupObject> RobotBody(const std::string& name) {
  auto body = std::make_unique<obj::GroupObject>(name, kColour);
  auto torso = std::make_unique<obj::WireObject>("Child", kColour);
  AddCuboid(*torso, -110, 110, -60, 60, -80, 170);
  for (double y : {-60.0, 60.0}) Panel(*torso, -60, 60, y, 30, 120);  // chest and back plates
  body->AddChild(StoodUp(*torso));
  body->AddChild(StoodUp(*Leg(-60)));
  body->AddChild(StoodUp(*Leg(60)));
  return body;
}

std::unique_ptr<obj::GroupObject> RobotArms(const std::string& name) {
  auto arms = std::make_unique<obj::GroupObject>(name, kColour);
  arms->AddChild(StoodUp(*Arm(-140)));
  arms->AddChild(StoodUp(*Arm(140)));
  return arms;
}

std::unique_ptr<obj::GroupObject> RobotHead(const std::string& name) {
  auto head = std::make_unique<obj::GroupObject>(name, kColour);
  auto face = std::make_unique<obj::WireObject>("Child", kColour);
  AddCuboid(*face, -70, 70, -60, 60, 180, 300);
  for (double x : {-50.0, 15.0}) Panel(*face, x, x + 35, -60, 240, 275);  // eyes
  Panel(*face, -40, 40, -60, 200, 215);                                   // mouth
  const int front = face->PointCount();
  for (int i = 9; i <= front; ++i) {  // the face's mirror at the back keeps the centre on z
    const geo::Vec3 p = face->Points().At(i);
    Add(*face, p.x.ToDouble(), -p.y.ToDouble(), p.z.ToDouble());
  }
  head->AddChild(StoodUp(*face));
  auto antenna = std::make_unique<obj::WireObject>("Child", kColour);
  Add(*antenna, 0, 0, 300);
  Add(*antenna, 0, 0, 350);
  Join(*antenna, {{1, 2}});
  // A diamond on top: an octahedron about (0, 0, 370).
  for (auto [x, y, z] : {std::tuple{-20, 0, 370},
                         {20, 0, 370},
                         {0, -20, 370},
                         {0, 20, 370},
                         {0, 0, 350},
                         {0, 0, 390}}) {
    Add(*antenna, x, y, z);
  }
  Join(*antenna, {{3, 5},
                  {5, 4},
                  {4, 6},
                  {6, 3},
                  {3, 7},
                  {4, 7},
                  {5, 7},
                  {6, 7},
                  {3, 8},
                  {4, 8},
                  {5, 8},
                  {6, 8}});
  head->AddChild(StoodUp(*antenna));
  return head;
}

std::unique_ptr<obj::WireObject> Globe(const std::string& name) {
  constexpr int kMeridians = 16, kParallels = 7;
  constexpr double kRadius = 220, kPi = std::numbers::pi;
  auto o = std::make_unique<obj::WireObject>(name, kColour);
  Add(*o, 0, 0, kRadius);  // 1: north pole
  for (int p = 1; p <= kParallels; ++p) {
    const double lat = kPi / 2 - p * kPi / (kParallels + 1);
    for (int m = 0; m < kMeridians; ++m) {
      const double lon = m * 2 * kPi / kMeridians;
      Add(*o, kRadius * std::cos(lat) * std::cos(lon), kRadius * std::cos(lat) * std::sin(lon),
          kRadius * std::sin(lat));
    }
  }
  Add(*o, 0, 0, -kRadius);  // last: south pole
  auto at = [](int p, int m) { return 2 + (p - 1) * kMeridians + m % kMeridians; };
  const int south = 2 + kParallels * kMeridians;
  for (int p = 1; p <= kParallels; ++p) {
    for (int m = 0; m < kMeridians; ++m) Join(*o, {{at(p, m), at(p, m + 1)}});
  }
  for (int m = 0; m < kMeridians; ++m) {
    Join(*o, {{1, at(1, m)}, {at(kParallels, m), south}});
    for (int p = 1; p < kParallels; ++p) Join(*o, {{at(p, m), at(p + 1, m)}});
  }
  return o;
}

std::string TorusKnotObj() {
  constexpr int kSteps = 80;
  constexpr double kPi = std::numbers::pi;
  std::string text = "# A (2,3) torus knot as a ribbon: two strands joined by rungs.\n";
  char line[96];
  for (double offset : {-0.18, 0.18}) {
    for (int i = 0; i < kSteps; ++i) {
      const double t = i * 2 * kPi / kSteps;
      const double r = 2 + std::cos(3 * t) + offset;
      std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", r * std::cos(2 * t),
                    r * std::sin(2 * t), std::sin(3 * t) + offset);
      text += line;
    }
  }
  for (int strand = 0; strand < 2; ++strand) {
    for (int i = 0; i < kSteps; ++i) {
      std::snprintf(line, sizeof line, "l %d %d\n", strand * kSteps + i + 1,
                    strand * kSteps + (i + 1) % kSteps + 1);
      text += line;
    }
  }
  for (int i = 0; i < kSteps; ++i) {
    std::snprintf(line, sizeof line, "l %d %d\n", i + 1, kSteps + i + 1);
    text += line;
  }
  return text;
}

namespace {

template <auto Maker>
std::unique_ptr<obj::Object3D> Made(const std::string& path) {
  return Maker(path);
}

struct ExampleFile {
  std::string name;
  std::unique_ptr<obj::Object3D> (*make)(const std::string& path);
};

const std::vector<ExampleFile>& Files() {
  static const std::vector<ExampleFile> files = {{"box.3d2", Made<Box>},
                                                 {"pyr.3d2", Made<Pyramid>},
                                                 {"robot.3ds", Made<Robot>},
                                                 {"robot_body.3ds", Made<RobotBody>},
                                                 {"robot_arms.3ds", Made<RobotArms>},
                                                 {"robot_head.3ds", Made<RobotHead>},
                                                 {"globe.3d2", Made<Globe>},
                                                 {"rotawin/box.3D2", Made<Box>},
                                                 {"rotawin/pyr.3D2", Made<Pyramid>}};
  return files;
}

}  // namespace

std::vector<std::string> ExampleFileNames() {
  std::vector<std::string> names;
  for (const ExampleFile& f : Files()) names.push_back(f.name);
  return names;
}

obj::IoResult WriteExamples(const std::string& folder, std::string& failedName) {
  std::error_code ignored;  // a folder that cannot be made shows as the Save that fails
  std::filesystem::create_directory(folder + "/rotawin", ignored);
  for (const ExampleFile& f : Files()) {
    std::unique_ptr<obj::Object3D> o = f.make(folder + "/" + f.name);
    if (obj::IoResult r = o->Save(); r != obj::kIoOk) {
      failedName = o->Name;
      return r;
    }
  }
  return obj::kIoOk;
}

}  // namespace examples
