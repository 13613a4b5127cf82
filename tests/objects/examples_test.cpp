// Example objects: the generator reproduces the committed files, and each file loads into an
// object that fits the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "examples/generator/example_objects.h"
#include "lib3d/objects/group_object.h"
#include "lib3d/objects/wire_object.h"
#include "object_test_support.h"

namespace {

std::string Committed(const std::string& name) {
  return std::string(OSTRA_SOURCE_DIR) + "/examples/" + name;
}

TEST(ExampleObjects, GeneratorReproducesTheCommittedFiles) {
  std::string folder = objtest::TempPath("examples");
  std::filesystem::create_directories(folder);
  std::string failed;
  ASSERT_EQ(examples::WriteExamples(folder, failed), obj::kIoOk) << failed;
  for (const std::string& name : examples::ExampleFileNames()) {
    objtest::Bytes committed = objtest::ReadBytes(Committed(name));
    EXPECT_FALSE(committed.empty()) << name;
    EXPECT_EQ(objtest::ReadBytes(folder + "/" + name), committed) << name;
  }
}

// Every screen point of o within the 640 x 480 screen.
void ExpectOnScreen(const obj::WireObject& o, const std::string& what) {
  for (int i = 1; i <= o.PointCount(); ++i) {
    geo::ScreenPoint s = o.ScreenPoints().At(i);
    EXPECT_TRUE(s.x >= 0 && s.x <= 639 && s.y >= 0 && s.y <= 479) << what << " point " << i;
  }
}

class ExampleFiles : public objtest::ScreenTest {};

TEST_F(ExampleFiles, BoxAndPyramidLoadCentredAtTheOrigin) {
  struct Expected {
    const char* name;
    int points, edges;
  };
  for (Expected e : {Expected{"box.3d2", 8, 12},
                     {"rotawin/box.3D2", 8, 12},
                     {"pyr.3d2", 5, 8},
                     {"rotawin/pyr.3D2", 5, 8}}) {
    obj::WireObject o(Committed(e.name), 15);
    ASSERT_EQ(o.Load(), obj::kIoOk) << e.name;
    EXPECT_EQ(o.PointCount(), e.points) << e.name;
    EXPECT_EQ(o.EdgeCount(), e.edges) << e.name;
    EXPECT_EQ(o.Centre, geo::Origin) << e.name;
    o.Draw(target);
    EXPECT_EQ(Take().size(), static_cast<std::size_t>(e.edges)) << e.name;
    ExpectOnScreen(o, e.name);
  }
}

TEST_F(ExampleFiles, RobotHasSevenChildrenOnTheScreen) {
  obj::GroupObject robot(Committed("robot.3ds"), 15);
  ASSERT_EQ(robot.Load(), obj::kIoOk);
  ASSERT_EQ(robot.ChildCount(), 7);
  robot.Draw(target);
  EXPECT_EQ(Take().size(), 6u * 12 + 8);
  for (int i = 1; i <= 7; ++i) ExpectOnScreen(robot.Child(i), "child " + std::to_string(i));
}

// The big robot's three compounds and the globe: on the screen in both projections, and every
// compound's centre on the vertical axis, so one turn of all three keeps them together.
TEST_F(ExampleFiles, BigRobotPartsShareTheirAxisAndFitTheScreen) {
  struct Expected {
    const char* name;
    int children;
  };
  for (Expected e : {Expected{"robot_body.3ds", 3}, {"robot_arms.3ds", 2}, {"robot_head.3ds", 2}}) {
    obj::GroupObject part(Committed(e.name), 15);
    ASSERT_EQ(part.Load(), obj::kIoOk) << e.name;
    ASSERT_EQ(part.ChildCount(), e.children) << e.name;
    part.ComputeCentre();
    EXPECT_NEAR(part.Centre.x.ToDouble(), 0, 1e-6) << e.name;
    EXPECT_NEAR(part.Centre.z.ToDouble(), 0, 1e-6) << e.name;
    for (bool perspective : {false, true}) {
      projection.PerspectiveMode = perspective;
      part.Project(projection, viewport);
      for (int i = 1; i <= e.children; ++i) {
        ExpectOnScreen(part.Child(i), std::string(e.name) + " child " + std::to_string(i));
      }
    }
  }
  obj::WireObject globe(Committed("globe.3d2"), 15);
  ASSERT_EQ(globe.Load(), obj::kIoOk);
  EXPECT_EQ(globe.PointCount(), 114);
  EXPECT_EQ(globe.EdgeCount(), 240);
  globe.Draw(target);
  EXPECT_EQ(Take().size(), 240u);
  ExpectOnScreen(globe, "globe");
}

// The knot's model, as the generator writes it, is the committed one that its object was
// imported from.
TEST(ExampleObjects, TorusKnotModelIsTheCommittedOne) {
  std::ifstream in(Committed(examples::kTorusKnotObjName), std::ios::binary);
  std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(examples::TorusKnotObj(), committed);
  EXPECT_EQ(std::count(committed.begin(), committed.end(), '\n'), 1 + 160 + 240);
}

}  // namespace
