// WireObject: construction, lazy projection, drawing one line per edge, Show and Hide, and
// calls between operations going through the object's class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib3d/objects/wire_object.h"
#include "object_test_support.h"

namespace {

using geo::ScreenPoint;
using geo::Vec3;
using num::Real48;
using obj::Axis;
using obj::WireObject;
using Calls = std::vector<std::string>;

Vec3 V(double x, double y, double z) {
  return Vec3{Real48(x), Real48(y), Real48(z)};
}

// (0,0,0) (100,0,0) (0,0,100) project to (320,240) (365,273) (320,192) on 640 x 480.
void MakeTriangle(WireObject& o) {
  // Only points: the indices are 1, 2 and 3, and edges are added by each test.
  o.AddPoint(V(0, 0, 0));
  o.AddPoint(V(100, 0, 0));
  o.AddPoint(V(0, 0, 100));
}

// Edges 1-2, 2-3 and 3-1 in screen coordinates, each logged as from-point then to-point.
const Calls kTriangleLines = {"Line(320,240,365,273)", "Line(365,273,320,192)",
                              "Line(320,192,320,240)"};

class WireObjectTest : public objtest::ScreenTest {};

TEST_F(WireObjectTest, NewObjectIsEmptyAtTheOriginUnderTheIdentity) {
  // A 300-character name is cut to its first 255; the colour is kept as given.
  WireObject o(std::string(300, 'n'), 7);
  EXPECT_EQ(o.Name, std::string(255, 'n'));
  EXPECT_EQ(o.Colour, 7);
  EXPECT_EQ(o.Centre, geo::Origin);
  geo::Transform identity;
  identity.InitIdentity();
  EXPECT_EQ(o.Transform, identity);
  EXPECT_FALSE(o.Projected);
  EXPECT_EQ(o.PointCount(), 0);
  EXPECT_EQ(o.EdgeCount(), 0);
}

TEST_F(WireObjectTest, EmptyObjectDrawsNothingAndStaysUnprojected) {
  WireObject o("x", 15);
  // With no edges there is nothing to draw, and the object does not project.
  o.Draw(target);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(o.Projected);
  // An explicit Project still sets the flag, even with no points.
  o.Project(projection, viewport);
  EXPECT_TRUE(o.Projected);
}

TEST_F(WireObjectTest, PointsWithoutEdgesAreNeitherDrawnNorProjected) {
  WireObject o("x", 15);
  MakeTriangle(o);
  // Projection is lazy: points alone never cause it.
  o.Draw(target);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(o.Projected);
}

TEST_F(WireObjectTest, OneLinePerEdgeInStoredOrderFromFirstToSecondEnd) {
  WireObject o("x", 15);
  MakeTriangle(o);
  // AddEdge takes 16-bit indices. A repeated edge and an edge from point 2 to itself are both
  // accepted.
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 1}, {1, 2}, {2, 2}}) {
    ASSERT_TRUE(o.AddEdge(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)));
  }
  o.Draw(target);
  Calls expected = kTriangleLines;
  expected.push_back("Line(320,240,365,273)");  // listed twice, drawn twice
  expected.push_back("Line(365,273,365,273)");  // a point to itself
  EXPECT_EQ(Take(), expected);                  // in the current colour: Draw sets none
  // Draw projected first; point 1, at the origin, lands in the middle of the 640 x 480 screen.
  EXPECT_TRUE(o.Projected);
  EXPECT_EQ(o.ScreenPoints().At(1), (ScreenPoint{320, 240}));
  EXPECT_EQ(o.ScreenPoints().At(2), (ScreenPoint{365, 273}));
  EXPECT_EQ(o.ScreenPoints().At(3), (ScreenPoint{320, 192}));
}

// Builds the three-edge triangle on o and returns o, so a call can follow on the same line.
WireObject& Triangle(WireObject& o) {
  MakeTriangle(o);
  o.AddEdge(1, 2);
  o.AddEdge(2, 3);
  o.AddEdge(3, 1);
  return o;
}

TEST_F(WireObjectTest, ShowThenHideDrawTheSameLinesWithoutProjectingAgain) {
  WireObject o("x", 9);
  Triangle(o).Show(target);
  // A projection change alone does not make the screen points stale.
  viewport.ScreenMaxX = 100;
  projection.PerspectiveMode = true;
  o.Hide(target);
  // Show sets the object's colour, 9, and Hide sets 0, each before the same three lines.
  Calls expected = {"SetColor(9)"};
  expected.insert(expected.end(), kTriangleLines.begin(), kTriangleLines.end());
  expected.push_back("SetColor(0)");
  expected.insert(expected.end(), kTriangleLines.begin(), kTriangleLines.end());
  EXPECT_EQ(Take(), expected);

  o.MoveBy(0, 0, 0);  // any transformation does
  o.Draw(target);
  // The move cleared Projected, so Draw projects again with the changed settings; the origin point
  // now lands at x 50 on the 100-wide screen.
  EXPECT_EQ(Take().front(), "Line(50,240,60,240)");
}

TEST_F(WireObjectTest, BuildingRefusesWhatTheObjectCannotHold) {
  WireObject o("x", 15);
  // Edges are refused with no points, with index 0, with an index past the point count, and with a
  // negative index.
  EXPECT_FALSE(o.AddEdge(1, 1));  // no points yet
  MakeTriangle(o);
  EXPECT_FALSE(o.AddEdge(0, 1));
  EXPECT_FALSE(o.AddEdge(1, 4));
  EXPECT_FALSE(o.AddEdge(-1, 2));
  // The three triangle points plus 252 more make the limit of 255; the 256th point is refused.
  for (int i = 4; i <= 255; ++i) ASSERT_TRUE(o.AddPoint(V(i, 0, 0)));
  EXPECT_FALSE(o.AddPoint(V(0, 0, 0)));
  // 255 copies of the same edge are accepted; only the 256th edge is refused.
  for (int j = 1; j <= 255; ++j) ASSERT_TRUE(o.AddEdge(1, 255));
  EXPECT_FALSE(o.AddEdge(1, 2));
  EXPECT_EQ(o.PointCount(), 255);
  EXPECT_EQ(o.EdgeCount(), 255);
}

// Records which operations run, to show that one operation reaches another through the class.
class Spy : public WireObject {
 public:
  using WireObject::WireObject;
  // Each override logs first and then calls the WireObject version, so the log shows the order in
  // which the base class reaches the overrides.
  Calls log;
  void Draw(const obj::draw::Screen& target) override {
    log.push_back("Draw");
    WireObject::Draw(target);
  }
  void Project(const geo::Projection& projection, const geo::Viewport& screen) override {
    log.push_back("Project");
    WireObject::Project(projection, screen);
  }
  void MoveBy(std::int16_t dx, std::int16_t dy, std::int16_t dz) override {
    log.push_back("MoveBy(" + std::to_string(dx) + "," + std::to_string(dy) + "," +
                  std::to_string(dz) + ")");
    WireObject::MoveBy(dx, dy, dz);
  }
  void MoveCentreTo(Real48 x, Real48 y, Real48 z) override {
    log.push_back("MoveCentreTo");
    WireObject::MoveCentreTo(x, y, z);
  }
  void ComputeCentre() override {
    log.push_back("ComputeCentre");
    WireObject::ComputeCentre();
  }
  void ReadFrom(obj::ObjectFile& f) override {
    log.push_back("ReadFrom");
    WireObject::ReadFrom(f);
  }
  void WriteTo(obj::ObjectFile& f) const override {
    // WriteTo is const, but the log must still record the call.
    const_cast<Spy*>(this)->log.push_back("WriteTo");
    WireObject::WriteTo(f);
  }
};

TEST_F(WireObjectTest, OperationsCallEachOtherThroughTheClass) {
  // The temporary path serves as the object's name; Save is later called with no path.
  std::string path = objtest::TempPath("spy.3d2");
  Spy o(path, 15);
  EXPECT_EQ(o.LoadFromBytes(objtest::LineFile()), obj::kIoOk);
  EXPECT_EQ(o.log, (Calls{"ReadFrom", "ComputeCentre"}));
  o.log.clear();

  o.Show(target);
  o.Hide(target);
  // The Project entry comes from inside Show's Draw, which projects before drawing. Hide's Draw
  // finds the points already projected and projects nothing.
  EXPECT_EQ(o.log, (Calls{"Draw", "Project", "Draw"}));
  o.log.clear();

  o.MoveCentreTo(Real48(10.4), Real48(-10.5), Real48(0));
  o.FreezeAtOrigin();
  // Each MoveCentreTo, including the one FreezeAtOrigin makes, reaches MoveBy through the
  // overridden method, carrying the already rounded whole-number offset.
  EXPECT_EQ(o.log, (Calls{"MoveCentreTo", "MoveBy(5,-6,0)", "MoveCentreTo", "MoveBy(-10,11,0)"}));
  o.log.clear();

  EXPECT_EQ(o.Save(), obj::kIoOk);
  // Saving reaches WriteTo once and calls none of the other logged operations.
  EXPECT_EQ(o.log, (Calls{"WriteTo"}));
}

}  // namespace
