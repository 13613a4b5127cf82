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

class ProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    geo::ResetProjection();
    geo::InitProjection();
    geo::Projection().ScreenMaxX = 639;
    geo::Projection().ScreenMaxY = 479;
  }
  void TearDown() override { geo::ResetProjection(); }
  ScreenPoint Project(double x, double y, double z) {
    ScreenPoint s;
    geo::ProjectPoint(Vec3{R(x), R(y), R(z)}, s);
    return s;
  }
};

TEST_F(ProjectionTest, OriginLandsOnTheCentreInBothModes) {
  EXPECT_EQ(Project(0, 0, 0), (ScreenPoint{320, 240}));
  geo::Projection().PerspectiveMode = true;
  EXPECT_EQ(Project(0, 0, 0), (ScreenPoint{320, 240}));
}

TEST_F(ProjectionTest, CoefficientsFromTheReal48DegreesPerRadian) {
  EXPECT_NEAR(geo::Projection().ViewCos1.ToDouble(), std::sqrt(0.5), 1e-11);
  EXPECT_EQ(geo::Projection().ViewCos1, geo::Projection().ViewCos2);
  EXPECT_EQ(geo::Projection().ViewSin1, geo::Projection().ViewSin2);
}

TEST_F(ProjectionTest, ParallelOffsets) {
  // A 1000 x 1000 screen makes virtual coordinates pixels.
  geo::Projection().ScreenMaxX = 1000;
  geo::Projection().ScreenMaxY = 1000;
  EXPECT_EQ(Project(0, 0, 100), (ScreenPoint{500, 400}));
  EXPECT_EQ(Project(100, 100, 0), (ScreenPoint{500, 641}));  // 500 + 141.42
  EXPECT_EQ(Project(100, 0, 0), (ScreenPoint{571, 571}));
  EXPECT_EQ(Project(0, 100, 0), (ScreenPoint{429, 571}));
}

TEST_F(ProjectionTest, PerspectiveDepth) {
  geo::Projection().PerspectiveMode = true;
  geo::Projection().ScreenMaxX = 1000;
  geo::Projection().ScreenMaxY = 1000;
  EXPECT_EQ(Project(100, 0, 500), (ScreenPoint{700, 500}));
  EXPECT_EQ(Project(100, 50, 0), (ScreenPoint{600, 450}));
  for (double z : {-500.0, -501.0, -1e6}) EXPECT_EQ(Project(1234, -99, z), (ScreenPoint{500, 500}));
}

TEST_F(ProjectionTest, FarPointsKeepTheLow16Bits) {
  geo::Projection().ScreenMaxX = 1000;
  geo::Projection().ScreenMaxY = 1000;
  ScreenPoint s = Project(0, 0, -70000);  // y = 70500
  EXPECT_EQ(s.y, static_cast<std::int16_t>(70500 & 0xFFFF));
}

TEST_F(ProjectionTest, UnsetScreenSizeCollapsesToTheCorner) {
  geo::Projection().ScreenMaxX = 0;
  geo::Projection().ScreenMaxY = 0;
  EXPECT_EQ(Project(10, 20, 30), (ScreenPoint{0, 0}));
}

}  // namespace
