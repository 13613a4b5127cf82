// GroupObject: the compound file, children placed relative to the group, per-child operations
// that project only the child they change, freezing, and refused files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib3d/objects/group_object.h"
#include "object_test_support.h"

namespace {

using geo::Vec3;
using num::Real48;
using obj::Axis;
using obj::GroupObject;
using obj::WireObject;
using objtest::Bytes;
using objtest::Records;
using Calls = std::vector<std::string>;

Real48 R(double d) {
  return Real48(d);
}
Vec3 V(double x, double y, double z) {
  return Vec3{R(x), R(y), R(z)};
}

// The second child: a line from (100, 0, 0) to (0, 100, 0), centre (50, 50, 0).
Bytes CrossLine() {
  // Read as point count 2, two coordinate triples, edge count 1 and the edge (1, 2): ten records,
  // 60 bytes, like LineFile.
  return Records({2, 100, 0, 0, 0, 100, 0, 1, 1, 2});
}

// The count record comes first, then the bodies back to back; the count is passed separately so a
// file can claim more or fewer children than it holds.
Bytes Group(std::initializer_list<Bytes> bodies, double count) {
  Bytes out = Records({count});
  for (const Bytes& b : bodies) out.insert(out.end(), b.begin(), b.end());
  return out;
}

Calls operator+(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The ends of the two children's lines as stored in their files: kA1 and kB1 for LineFile, kA2 and
// kB2 for CrossLine.
const Vec3 kA1 = V(0, 0, 0), kB1 = V(10, -10, 0.5), kA2 = V(100, 0, 0), kB2 = V(0, 100, 0);

class GroupObjectTest : public objtest::ScreenTest {
 protected:
  // Loads a group from bytes; the load's result.
  obj::IoResult LoadGroup(GroupObject& g, const Bytes& bytes) { return g.LoadFromBytes(bytes); }
  // The lines a line from a to b, moved by d, draws on the fixture's screen.
  Calls LineAt(Vec3 a, Vec3 b, Vec3 d = geo::Origin) {
    // A one-edge object with both ends shifted by d is projected with the fixture's current
    // projection and viewport, so the expected lines follow any change a test makes to either.
    WireObject o("ref", 15);
    o.AddPoint(Vec3{a.x + d.x, a.y + d.y, a.z + d.z});
    o.AddPoint(Vec3{b.x + d.x, b.y + d.y, b.z + d.z});
    o.AddEdge(1, 2);
    o.Project(projection, viewport);
    return {"Line(" + std::to_string(o.ScreenPoints().At(1).x) + "," +
            std::to_string(o.ScreenPoints().At(1).y) + "," +
            std::to_string(o.ScreenPoints().At(2).x) + "," +
            std::to_string(o.ScreenPoints().At(2).y) + ")"};
  }
  Calls Drawn(GroupObject& g) {
    // The first Take discards calls already recorded, so the result holds only this Draw's calls.
    Take();
    g.Draw(target);
    return Take();
  }

  std::string path = objtest::TempPath("group.3ds");
};

TEST_F(GroupObjectTest, WorkedTwoLineGroupLoadsAndSavesBack) {
  Bytes file = Group({objtest::LineFile(), objtest::LineFile()}, 2);
  // 126 bytes: one 6-byte count record plus two 60-byte line bodies.
  ASSERT_EQ(file.size(), 126u);
  GroupObject g(path, 12);
  ASSERT_EQ(LoadGroup(g, file), obj::kIoOk);
  ASSERT_EQ(g.ChildCount(), 2);
  for (int i = 1; i <= 2; ++i) {
    const WireObject& c = g.Child(i);
    // Every child gets the fixed name "Child" and the group's colour 12.
    EXPECT_EQ(c.Name, "Child");
    EXPECT_EQ(c.Colour, 12);
    EXPECT_EQ(c.PointCount(), 2);
    EXPECT_EQ(c.EdgeCount(), 1);
    EXPECT_EQ(c.Centre, V(5, -5, 0.25));
  }
  EXPECT_EQ(g.Centre, V(5, -5, 0.25));
  EXPECT_FALSE(g.Projected);

  // A move, a child rotation and a draw change only the placement; Save writes model points, so
  // the file must still match the loaded bytes.
  g.MoveAlongAxis(Axis::X, R(10));
  g.RotateChild(1, Axis::Y, R(30));
  g.Draw(target);
  g.Name = objtest::TempPath("group_out.3ds");
  ASSERT_EQ(g.Save(), obj::kIoOk);
  EXPECT_EQ(objtest::ReadBytes(g.Name), file);  // model points only
}

// The count is rounded, halves away from zero: 1.5 and 2.4 give 2, 1.4 gives 1, and -0.5 gives -1,
// which reads no children. With count 1, the second body is left unread and the load still
// succeeds.
TEST_F(GroupObjectTest, ChildCountIsRounded) {
  // A negative count reads no children and leaves the bodies after it unread.
  for (auto [count, children] :
       {std::pair{1.5, 2}, {2.4, 2}, {1.4, 1}, {-0.4, 0}, {-0.5, 0}, {-1.0, 0}, {-40000.0, 0}}) {
    GroupObject g(path, 15);
    EXPECT_EQ(LoadGroup(g, Group({objtest::LineFile(), CrossLine()}, count)), obj::kIoOk);
    EXPECT_EQ(g.ChildCount(), children) << count;
  }
}

TEST_F(GroupObjectTest, CentreIsThePlainMeanOfTheChildren) {
  GroupObject g(path, 15);
  // The first body is two zero records: no points and no edges.
  ASSERT_EQ(LoadGroup(g, Group({Bytes(12, 0), objtest::LineFile(), CrossLine()}, 3)), obj::kIoOk);
  EXPECT_EQ(g.Child(1).Centre, geo::Origin);  // a child without points
  // The mean is over children, not points: (origin + (5, -5, 0.25) + (50, 50, 0)) / 3, divided in
  // Real48 so the rounding matches exactly.
  EXPECT_EQ(g.Centre, (Vec3{R(55) / R(3), R(45) / R(3), R(0.25) / R(3)}));
}

TEST_F(GroupObjectTest, NoChildrenLoadsAtTheOriginAndDrawsNothing) {
  GroupObject g(path, 15);
  ASSERT_EQ(LoadGroup(g, Records({0})), obj::kIoOk);
  EXPECT_EQ(g.ChildCount(), 0);
  EXPECT_EQ(g.Centre, geo::Origin);
  EXPECT_TRUE(Drawn(g).empty());
}

// 15 children load; 16 are refused in the cases below.
TEST_F(GroupObjectTest, FifteenChildrenFit) {
  std::vector<Bytes> bodies(15, objtest::LineFile());
  Bytes file = Records({15});
  for (const Bytes& b : bodies) file.insert(file.end(), b.begin(), b.end());
  GroupObject g(path, 15);
  ASSERT_EQ(LoadGroup(g, file), obj::kIoOk);
  EXPECT_EQ(g.ChildCount(), 15);
  EXPECT_EQ(g.Centre, V(5, -5, 0.25));
}

struct BadGroup {
  const char* what;
  Bytes bytes;
  obj::IoResult expected;
};

class RefusedGroups : public GroupObjectTest, public ::testing::WithParamInterface<BadGroup> {};

// A refusal must discard every child, including ones read before the failure, as in "bad edge in
// child 2".
TEST_P(RefusedGroups, LoadFailsAndLeavesNoChildren) {
  const BadGroup& bad = GetParam();
  GroupObject g(path, 15);
  EXPECT_EQ(LoadGroup(g, bad.bytes), bad.expected) << bad.what;
  EXPECT_EQ(g.ChildCount(), 0) << bad.what;
  EXPECT_EQ(g.Centre, geo::Origin) << bad.what;
  EXPECT_TRUE(Drawn(g).empty()) << bad.what;
  g.MoveChild(1, Axis::X, R(1));  // ignored: there is no child 1
}

// Sixteen complete bodies, so the refusal can come only from the count.
Bytes Sixteen() {
  Bytes file = Records({16});
  for (int i = 0; i < 16; ++i) {
    Bytes b = objtest::LineFile();
    file.insert(file.end(), b.begin(), b.end());
  }
  return file;
}

// A count of 15.5 rounds to 16 and is refused like 16; "second body missing" claims two children
// but holds one body. Cases are named by index because the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    GroupFile, RefusedGroups,
    ::testing::Values(
        BadGroup{"empty file", {}, obj::kIoReadPastEnd},
        BadGroup{"16 children", Sixteen(), obj::kIoBadChildCount},
        BadGroup{"15.5 children", Group({objtest::LineFile()}, 15.5), obj::kIoBadChildCount},
        BadGroup{"second body missing", Group({objtest::LineFile()}, 2), obj::kIoReadPastEnd},
        BadGroup{"body cut short", Group({Records({2, 1, 2, 3})}, 1), obj::kIoReadPastEnd},
        BadGroup{"bad edge in child 2",
                 Group({objtest::LineFile(), Records({1, 0, 0, 0, 1, 1, 2})}, 2), obj::kIoBadEdge},
        BadGroup{"300 points in a child", Group({Records({300, 0})}, 1), obj::kIoBadCount}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

class LoadedGroup : public GroupObjectTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first so the projection and viewport are set before any draw; an ASSERT
    // failure here skips the test body.
    GroupObjectTest::SetUp();
    ASSERT_EQ(LoadGroup(g, Group({objtest::LineFile(), CrossLine()}, 2)), obj::kIoOk);
  }
  GroupObject g{path, 12};
};

// Show uses the group's colour 12 and Hide uses colour 0. Each draws every child and leaves the
// group and its children projected.
TEST_F(LoadedGroup, ShowAndHideDrawEveryChild) {
  Calls lines = LineAt(kA1, kB1) + LineAt(kA2, kB2);
  g.Show(target);
  g.Hide(target);
  EXPECT_EQ(Take(), Calls{"SetColor(12)"} + lines + Calls{"SetColor(0)"} + lines);
  EXPECT_TRUE(g.Projected);
  EXPECT_TRUE(g.Child(1).Projected);
}

// Child 1's offset of 5 and the group's move of 10 add to a translation of 15, while
// ChildTransform keeps only the child's own 5. The group centre from loading, (27.5, 22.5, 0.125),
// moves by 10 with the group; MoveChild does not change it.
TEST_F(LoadedGroup, MoveChildThenMoveTheGroup) {
  g.MoveChild(1, Axis::X, R(5));
  EXPECT_EQ(g.Child(1).Centre, V(10, -5, 0.25));  // the child's centre, in the group's frame
  g.MoveAlongAxis(Axis::X, R(10));
  EXPECT_EQ(Drawn(g), LineAt(kA1, kB1, V(15, 0, 0)) + LineAt(kA2, kB2, V(10, 0, 0)));
  EXPECT_EQ(g.Child(1).Transform.t[0], R(15));
  EXPECT_EQ(g.Child(2).Transform.t[0], R(10));
  EXPECT_EQ(g.ChildTransform(1).t[0], R(5));
  EXPECT_EQ(g.Centre, V(37.5, 22.5, 0.125));
}

// After the first draw, both children are projected; RotateChild clears only child 2's flag, so
// the next Draw re-projects child 2 at the new 1000 x 1000 size and reuses child 1's old line.
TEST_F(LoadedGroup, RotateChildProjectsOnlyThatChild) {
  Calls first = Drawn(g);
  // A new screen size shows only on what projects again.
  viewport.ScreenMaxX = 1000;
  viewport.ScreenMaxY = 1000;
  g.RotateChild(2, Axis::Z,
                R(90));  // about (50, 50, 0): (100,0,0)-(0,100,0) to (100,100,0)-(0,0,0)
  EXPECT_TRUE(g.Projected);
  EXPECT_TRUE(g.Child(1).Projected);
  EXPECT_FALSE(g.Child(2).Projected);
  EXPECT_EQ(Drawn(g), (Calls{first[0], "Line(500,641,500,500)"}));
}

// Scaling y by 3 about y = 50 maps 0 to -100 and 100 to 200; the group's z move of 20 applies on
// top.
TEST_F(LoadedGroup, ScaleChildStretchesAboutTheChildsCentre) {
  g.MoveAlongAxis(Axis::Z, R(20));
  g.ScaleChild(2, Axis::Y, R(3));  // about (50, 50, 0) in the group's frame
  EXPECT_EQ(Drawn(g), LineAt(kA1, kB1, V(0, 0, 20)) + LineAt(V(100, -100, 20), V(0, 200, 20)));
}

// Freezing drops the group's own move and rotation but keeps child 1's move of 3 along y, and it
// leaves the group needing projection again.
TEST_F(LoadedGroup, FreezeAtOriginKeepsOnlyTheChildrensOwnChanges) {
  g.MoveAlongAxis(Axis::X, R(50));
  g.RotateAboutAxis(Axis::Z, R(45));
  g.MoveChild(1, Axis::Y, R(3));
  g.Draw(target);
  g.FreezeAtOrigin();
  EXPECT_EQ(g.Centre, geo::Origin);
  EXPECT_FALSE(g.Projected);
  EXPECT_EQ(Drawn(g), LineAt(kA1, kB1, V(0, 3, 0)) + LineAt(kA2, kB2));
}

TEST_F(LoadedGroup, ChildNumbersOutsideTheGroupAreIgnored) {
  Calls before = Drawn(g);
  // 0, negative numbers, numbers past the second child and the int16 extremes must change nothing:
  // both children stay projected and draw the same lines.
  for (std::int16_t n : {0, -1, 3, 15, 16, INT16_MIN, INT16_MAX}) {
    g.MoveChild(n, Axis::X, R(5));
    g.ScaleChild(n, Axis::X, R(5));
    g.RotateChild(n, Axis::X, R(5));
  }
  EXPECT_TRUE(g.Child(1).Projected);
  EXPECT_TRUE(g.Child(2).Projected);
  EXPECT_EQ(Drawn(g), before);
}

}  // namespace
