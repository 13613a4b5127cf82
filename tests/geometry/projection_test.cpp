// Projection: the two views on the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "lib3d/geometry/projection.h"

namespace {

using geo::ScreenPoint;
using geo::Vec3;
using num::Real48;

Real48 R(double d) {
  return Real48(d);
}

// SetUp fills the projection's coefficients before each test. Project builds a Vec3 from doubles
// and returns the screen point that ProjectPoint writes. The default viewport has maxima 639 by
// 479.
class ProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override { geo::InitProjection(projection); }
  ScreenPoint Project(double x, double y, double z) {
    ScreenPoint s;
    geo::ProjectPoint(projection, viewport, Vec3{R(x), R(y), R(z)}, s);
    return s;
  }
  geo::Projection projection;
  geo::Viewport viewport{639, 479};
};

TEST_F(ProjectionTest, OriginLandsOnTheCentreInBothModes) {
  EXPECT_EQ(Project(0, 0, 0), (ScreenPoint{320, 240}));
  projection.PerspectiveMode = true;
  EXPECT_EQ(Project(0, 0, 0), (ScreenPoint{320, 240}));
}

// A cosine of sqrt(0.5) means a 45 degree view, and both angle pairs hold the same bits.
TEST_F(ProjectionTest, CoefficientsFromTheReal48DegreesPerRadian) {
  EXPECT_NEAR(projection.ViewCos1.ToDouble(), std::sqrt(0.5), 1e-11);
  EXPECT_EQ(projection.ViewCos1, projection.ViewCos2);
  EXPECT_EQ(projection.ViewSin1, projection.ViewSin2);
}

// On a 1000 screen the origin lands on (500, 500). z = 100 lifts y by 100. x = 100 moves both
// coordinates by 100 * sqrt(0.5) = 70.71, which becomes 71. y = 100 moves x the other way. So
// (100, 100, 0) gives y = 500 + 141.42, which becomes 641.
TEST_F(ProjectionTest, ParallelOffsets) {
  // A 1000 x 1000 screen makes virtual coordinates pixels.
  viewport.ScreenMaxX = 1000;
  viewport.ScreenMaxY = 1000;
  EXPECT_EQ(Project(0, 0, 100), (ScreenPoint{500, 400}));
  EXPECT_EQ(Project(100, 100, 0), (ScreenPoint{500, 641}));  // 500 + 141.42
  EXPECT_EQ(Project(100, 0, 0), (ScreenPoint{571, 571}));
  EXPECT_EQ(Project(0, 100, 0), (ScreenPoint{429, 571}));
}

// Every point with z at or below -500, from -500 down to -1e6, collapses onto the centre (500,
// 500), whatever its x and y.
TEST_F(ProjectionTest, PerspectiveDepth) {
  projection.PerspectiveMode = true;
  viewport.ScreenMaxX = 1000;
  viewport.ScreenMaxY = 1000;
  EXPECT_EQ(Project(100, 0, 500), (ScreenPoint{700, 500}));
  EXPECT_EQ(Project(100, 50, 0), (ScreenPoint{600, 450}));
  for (double z : {-500.0, -501.0, -1e6}) EXPECT_EQ(Project(1234, -99, z), (ScreenPoint{500, 500}));
}

// y comes to 500 + 70000 = 70500, which is beyond int16. Only its low 16 bits are expected, so the
// value wraps rather than clamps.
TEST_F(ProjectionTest, FarPointsKeepTheLow16Bits) {
  viewport.ScreenMaxX = 1000;
  viewport.ScreenMaxY = 1000;
  ScreenPoint s = Project(0, 0, -70000);  // y = 70500
  EXPECT_EQ(s.y, static_cast<std::int16_t>(70500 & 0xFFFF));
}

// With both maxima 0 the scale is zero, so every point ends on (0, 0).
TEST_F(ProjectionTest, UnsetScreenSizeCollapsesToTheCorner) {
  viewport.ScreenMaxX = 0;
  viewport.ScreenMaxY = 0;
  EXPECT_EQ(Project(10, 20, 30), (ScreenPoint{0, 0}));
}

}  // namespace
