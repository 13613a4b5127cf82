// Example objects: the shapes as corner coordinates and edge lists, in model units.
#include "examples/generator/example_objects.h"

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
                                                 {"box.3D2", Made<Box>},
                                                 {"pyr.3d2", Made<Pyramid>},
                                                 {"pyr.3D2", Made<Pyramid>},
                                                 {"robot.3ds", Made<Robot>}};
  return files;
}

}  // namespace

std::vector<std::string> ExampleFileNames() {
  std::vector<std::string> names;
  for (const ExampleFile& f : Files()) names.push_back(f.name);
  return names;
}

obj::IoResult WriteExamples(const std::string& folder, std::string& failedName) {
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
