// Example objects: the generator reproduces the committed files, and each file loads into an
// object that fits the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "lib3d/objects/group_object.h"
#include "lib3d/objects/wire_object.h"
#include "object_test_support.h"
#include "examples/generator/example_objects.h"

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
  for (Expected e :
       {Expected{"box.3d2", 8, 12}, {"box.3D2", 8, 12}, {"pyr.3d2", 5, 8}, {"pyr.3D2", 5, 8}}) {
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

}  // namespace
