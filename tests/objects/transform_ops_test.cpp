// Object transformations: moves shift the centre, scaling and rotation act about it,
// MoveCentreTo moves by whole numbers, freezing and resetting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib3d/objects/wire_object.h"
#include "object_test_support.h"

namespace {

using geo::Vec3;
using num::Real48;
using obj::Axis;
using obj::WireObject;

// R and V keep the expected values short; every expectation compares Real48 values built the same
// way, so equality checks are exact rather than approximate.
Real48 R(double d) {
  return Real48(d);
}
Vec3 V(double x, double y, double z) {
  return Vec3{R(x), R(y), R(z)};
}

// The reference for every "transform unchanged" check: a default Transform set to the identity,
// compared with operator== against the object's Transform.
geo::Transform Identity() {
  geo::Transform t;
  t.InitIdentity();
  return t;
}

// Points (9, -5, 0), (11, 5, 0) and (10, 0, 0) joined in a triangle: Centre (10, 0, 0).
class TransformOpsTest : public objtest::ScreenTest {
 protected:
  // The centre is the mean of the three points, ((9 + 11 + 10) / 3, (-5 + 5 + 0) / 3, 0) = (10, 0,
  // 0). Projecting last makes every test start with Projected true, so each
  // EXPECT_FALSE(o.Projected) shows that the operation under test cleared the flag.
  void SetUp() override {
    ScreenTest::SetUp();
    o.AddPoint(V(9, -5, 0));
    o.AddPoint(V(11, 5, 0));
    o.AddPoint(V(10, 0, 0));
    // Point indices start at 1, in the order the points were added.
    o.AddEdge(1, 2);
    o.AddEdge(2, 3);
    o.AddEdge(3, 1);
    o.ComputeCentre();
    o.Project(projection, viewport);
  }
  // Maps a model point through the object's current Transform, so a test can check where a vertex
  // lands without projecting or drawing.
  Vec3 World(const Vec3& model) const {
    Vec3 w;
    o.Transform.TransformPoint(w, model);
    return w;
  }
  // The first Take discards whatever the target logged earlier, so the returned list holds only
  // this one Draw's calls.
  std::vector<std::string> Drawn() {
    Take();
    o.Draw(target);
    return Take();
  }

  WireObject o{"tri", 15};
};

TEST_F(TransformOpsTest, UnknownAxisChangesNothingButProjected) {
  Vec3 centre = o.Centre;
  // 3 is none of the axes handled: neither the transform nor the centre moves, yet the object
  // still marks itself unprojected.
  o.MoveAlongAxis(static_cast<Axis>(3), R(7));
  EXPECT_EQ(o.Transform, Identity());
  EXPECT_EQ(o.Centre, centre);
  EXPECT_FALSE(o.Projected);
  // Projected again so the next check shows that the scale and rotate calls clear the flag
  // themselves.
  o.Project(projection, viewport);
  o.ScaleAlongAxis(static_cast<Axis>(3), R(7));
  o.RotateAboutAxis(static_cast<Axis>(200), R(7));
  EXPECT_EQ(o.Transform, Identity());  // out to the origin and back: exact for whole numbers
  EXPECT_FALSE(o.Projected);
}

TEST_F(TransformOpsTest, MovesShiftTransformAndCentre) {
  // Moves add up in both the translation and the centre: t = (1, 2.5 + 2, 3), and the centre (10,
  // 0, 0) + t = (11, 4.5, 3).
  o.MoveAlongAxis(Axis::Y, R(2.5));
  o.MoveBy(1, 2, 3);
  EXPECT_EQ(o.Centre, V(11, 4.5, 3));
  EXPECT_EQ(o.Transform.t, (std::array<Real48, 3>{R(1), R(4.5), R(3)}));
  EXPECT_FALSE(o.Projected);
}

TEST_F(TransformOpsTest, RotationTurnsAboutTheCentre) {
  // The turn is about the centre (10, 0, 0), so (11, 0, 0), one unit along +x from it, ends one
  // unit along +y at (10, 1, 0). Sine and cosine make x and y only near, while z stays exactly 0.
  o.RotateAboutAxis(Axis::Z, R(90));
  Vec3 w = World(V(11, 0, 0));
  EXPECT_NEAR(w.x.ToDouble(), 10, 1e-9);
  EXPECT_NEAR(w.y.ToDouble(), 1, 1e-9);
  EXPECT_EQ(w.z, R(0));
  EXPECT_EQ(o.Centre, V(10, 0, 0));
  EXPECT_FALSE(o.Projected);
}

TEST_F(TransformOpsTest, ScalingStretchesAboutTheCentre) {
  // About the centre x = 10: (11, 5, 0) goes to 10 + 2 * (11 - 10) = 12. The following ScaleBy
  // composes with this, turning y = 5 into 3 * 5 = 15 about y = 0.
  o.ScaleAlongAxis(Axis::X, R(2));
  EXPECT_EQ(World(V(11, 5, 0)), V(12, 5, 0));
  EXPECT_EQ(o.Centre, V(10, 0, 0));
  o.ScaleBy(R(1), R(3), R(1));
  EXPECT_EQ(World(V(11, 5, 0)), V(12, 15, 0));
}

TEST_F(TransformOpsTest, UnitScaleAndZeroTurnLeaveTheDrawingAlone) {
  std::vector<std::string> before = Drawn();
  // Even an identity scale and zero turns clear Projected, but after projecting again the lines
  // match the earlier drawing.
  o.ScaleBy(R(1), R(1), R(1));
  o.RotateAboutAxis(Axis::X, R(0));
  o.RotateAboutAxis(Axis::Y, R(0));
  EXPECT_FALSE(o.Projected);
  EXPECT_EQ(Drawn(), before);
}

// target is the wanted offset from the centre on x and y; moved is the whole-number offset
// expected.
struct CentreMove {
  double target;
  int moved;
};

class MoveCentreTo : public TransformOpsTest, public ::testing::WithParamInterface<CentreMove> {};

// From Centre (10, 0, 0): the offset is rounded, halves away from zero, and clamped to 16 bits.
TEST_P(MoveCentreTo, MovesByTheRoundedOffset) {
  const CentreMove& m = GetParam();
  // Asks for centre (10 + target, target, 0). For example, 10.5 rounds to 11, giving translation
  // (11, 11, 0) and centre (21, 11, 0).
  o.MoveCentreTo(R(10 + m.target), R(m.target), R(0));
  EXPECT_EQ(o.Transform.t, (std::array<Real48, 3>{R(m.moved), R(m.moved), R(0)})) << m.target;
  EXPECT_EQ(o.Centre, V(10 + m.moved, m.moved, 0)) << m.target;
  EXPECT_FALSE(o.Projected);
}

// 0.49 rounds to 0, so nothing moves; 40000 and 1e15 lie past the 16-bit range and stop at 32767;
// -1e6 stops at -32768.
INSTANTIATE_TEST_SUITE_P(Offsets, MoveCentreTo,
                         ::testing::Values(CentreMove{10.4, 10}, CentreMove{10.5, 11},
                                           CentreMove{-10.5, -11}, CentreMove{-10.4, -10},
                                           CentreMove{0.49, 0}, CentreMove{32767.4, 32767},
                                           CentreMove{40000, 32767}, CentreMove{-32768, -32768},
                                           CentreMove{-1e6, -32768}, CentreMove{1e15, 32767}));

TEST_F(TransformOpsTest, FreezeAtOriginMovesByWholeNumbersIntoThePoints) {
  WireObject f("f", 15);
  // The mean is (10.3, 0, 1); only the whole part of x is moved, so the points keep the 0.3 while
  // the test still expects Centre at the origin.
  f.AddPoint(V(8.3, 1, 0));
  f.AddPoint(V(12.3, -1, 2));
  f.ComputeCentre();
  ASSERT_NEAR(f.Centre.x.ToDouble(), 10.3, 1e-9);
  ASSERT_EQ(f.Centre.z, R(1));
  f.FreezeAtOrigin();  // by (-10, 0, -1)
  // The expected x is computed as R(8.3) - R(10), the same Real48 subtraction the move performs,
  // so the comparison can be exact.
  EXPECT_EQ(f.Points().At(1), (Vec3{R(8.3) - R(10), R(1), R(-1)}));
  EXPECT_EQ(f.Points().At(2), (Vec3{R(12.3) - R(10), R(-1), R(1)}));
  EXPECT_EQ(f.Transform, Identity());
  EXPECT_EQ(f.Centre, geo::Origin);
  EXPECT_FALSE(f.Projected);
}

TEST_F(TransformOpsTest, FrozenObjectDrawsWhereTheMoveToTheOriginPutIt) {
  WireObject moved("m", 15);
  // A copy of o's points and edges, which gets the same turn and stretch and is then moved rather
  // than frozen.
  for (int i = 1; i <= 3; ++i) moved.AddPoint(o.Points().At(i));
  moved.AddEdge(1, 2);
  moved.AddEdge(2, 3);
  moved.AddEdge(3, 1);
  moved.ComputeCentre();
  for (WireObject* w : {&o, &moved}) {
    w->RotateAboutAxis(Axis::Y, R(30));
    w->ScaleAlongAxis(Axis::Z, R(3));
  }
  // Moving the centre to the origin and freezing at the origin must put the lines in the same
  // places on the screen.
  moved.MoveCentreTo(R(0), R(0), R(0));
  o.FreezeAtOrigin();
  EXPECT_EQ(o.Transform, Identity());
  Take();
  moved.Draw(target);
  std::vector<std::string> expected = Take();
  // Guards against both objects drawing nothing, which would also make the lists equal.
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(Drawn(), expected);
}

TEST_F(TransformOpsTest, ResetTransformKeepsTheMovedCentre) {
  o.MoveBy(5, 0, 0);
  // Projecting first lets the last check show that ResetTransform itself clears the flag.
  o.Project(projection, viewport);
  o.ResetTransform();
  EXPECT_EQ(o.Transform, Identity());
  EXPECT_EQ(o.Centre, V(15, 0, 0));
  EXPECT_FALSE(o.Projected);
}

TEST_F(TransformOpsTest, ComputeCentreIsTheMeanOfThePlacedPoints) {
  o.MoveBy(0, 0, 6);
  // The points' x values 9, 11 and 10 become 8, 12 and 10 about x = 10, so their mean is still 10.
  o.ScaleAlongAxis(Axis::X, R(2));  // about (10, 0, 6): the mean stays there
  o.Project(projection, viewport);
  o.ComputeCentre();
  EXPECT_EQ(o.Centre, V(10, 0, 6));
  // ComputeCentre reads the placed points but leaves the screen points valid.
  EXPECT_TRUE(o.Projected);
}

}  // namespace
