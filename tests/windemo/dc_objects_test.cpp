// Rotawin's object library draws on the device context: Draw in the context's pen up to each
// edge's end, Show and Hide in the stock pens with the pen put back, and the screen size given by
// the application.
#include <gtest/gtest.h>

#include "lib3d/geometry/projection.h"
#include "lib3d/objects/wire_object.h"
#include "windemo/screen_size.h"

namespace {

// White is the framebuffer's fill colour; Inked counts every pixel of any other colour.
constexpr desk::Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

int Inked(const desk::Framebuffer& fb) {
  int n = 0;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x) n += fb.At(x, y) == kWhite ? 0 : 1;
  return n;
}

geo::Vec3 P(double x, double y, double z) {
  // Each coordinate goes through num::Real48, the type the geometry works in.
  return geo::Vec3{num::Real48(x), num::Real48(y), num::Real48(z)};
}

class DcObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library is set up before any test uses view; the screen size stays unset, which the
    // collapse test relies on.
    rotawin::InitLibrary(view);
    fb.Resize(QSize(160, 160), kWhite);
  }
  // What the objects draw on: dc with the fixture's projection and screen size.
  obj::draw::DcTarget On(desk::DeviceContext& dc) const {
    return {dc, view.projection, view.viewport};
  }
  desk::Framebuffer fb;
  rotawin::View view;
};

TEST_F(DcObjects, TheOriginLandsOnHalfTheWidthAndHeight) {
  rotawin::SetScreenSize(view, 150, 150);
  geo::ScreenPoint s;
  // With a 150 × 150 screen the origin projects to half of each side, (75, 75).
  geo::ProjectPoint(view.projection, view.viewport, geo::Origin, s);
  EXPECT_EQ(s.x, 75);
  EXPECT_EQ(s.y, 75);
}

TEST_F(DcObjects, DrawUsesTheContextsPenAndLeavesOutEachEdgesEnd) {
  rotawin::SetScreenSize(view, 150, 150);
  obj::WireObject o("line", 9);
  o.AddPoint(P(0, 0, 0));
  // The line covers 16 pixels from y 75 to y 60; its end pixel is left out, giving 15 inked, while
  // the current position still moves to the end.
  o.AddPoint(P(0, 0, 100));  // straight up on the screen: (75, 75) to (75, 60)
  o.AddEdge(1, 2);
  desk::DeviceContext dc(fb, QRegion(0, 0, 160, 160));
  const desk::PenHandle green = desk::CreatePen(desk::PenStyle::Solid, 1, desk::Rgb{0, 200, 0});
  dc.SelectObject(green);
  o.Draw(On(dc));
  EXPECT_EQ(Inked(fb), 15);
  EXPECT_EQ(fb.At(75, 75), (desk::Rgb{0, 200, 0}));
  EXPECT_EQ(fb.At(75, 61), (desk::Rgb{0, 200, 0}));
  EXPECT_EQ(fb.At(75, 60), kWhite);
  EXPECT_EQ(dc.CurrentPosition(), QPoint(75, 60));
  // The stock pen is selected again before green is deleted, so a selected pen is never deleted.
  EXPECT_EQ(dc.CurrentPen(), green);
  dc.SelectObject(desk::GetStockObject(desk::StockObject::BlackPen));
  desk::DeleteObject(green);
}

TEST_F(DcObjects, ShowDrawsBlackHideErasesAndBothPutThePenBack) {
  rotawin::SetScreenSize(view, 150, 150);
  // Colour 14 must have no effect: Show draws in black.
  obj::WireObject o("square", 14);  // Show ignores the colour
  for (auto p : {P(-40, -40, 0), P(40, -40, 0), P(40, 40, 0), P(-40, 40, 0)}) o.AddPoint(p);
  for (int i = 1; i <= 4; ++i)
    o.AddEdge(static_cast<std::int16_t>(i), static_cast<std::int16_t>(i % 4 + 1));
  desk::DeviceContext dc(fb, QRegion(0, 0, 160, 160));
  const desk::PenHandle mine = desk::CreatePen(desk::PenStyle::Solid, 1, desk::Rgb{1, 2, 3});
  dc.SelectObject(mine);
  o.Show(On(dc));
  EXPECT_EQ(dc.CurrentPen(), mine);
  const int drawn = Inked(fb);
  EXPECT_GT(drawn, 20);
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x)
      ASSERT_TRUE(fb.At(x, y) == kWhite || fb.At(x, y) == kBlack);
  o.Hide(On(dc));
  // Hide paints the same edges back in white, leaving no inked pixel.
  EXPECT_EQ(Inked(fb), 0);
  EXPECT_EQ(dc.CurrentPen(), mine);
  dc.SelectObject(desk::GetStockObject(desk::StockObject::BlackPen));
  desk::DeleteObject(mine);
}

TEST_F(DcObjects, AnEdgeFromAPointToItselfDrawsNothing) {
  rotawin::SetScreenSize(view, 150, 150);
  obj::WireObject o("dot", 0);
  o.AddPoint(P(10, 20, 30));
  // A zero-length edge draws nothing, not even one pixel.
  o.AddEdge(1, 1);
  desk::DeviceContext dc(fb, QRegion(0, 0, 160, 160));
  o.Draw(On(dc));
  EXPECT_EQ(Inked(fb), 0);
}

TEST_F(DcObjects, BeforeTheSizesAreSetEveryEdgeCollapsesToTheCorner) {
  EXPECT_EQ(rotawin::ScreenWidth(view), 0);
  EXPECT_EQ(rotawin::ScreenHeight(view), 0);
  obj::WireObject o("line", 0);
  o.AddPoint(P(-300, 100, 50));
  o.AddPoint(P(200, -100, 0));
  o.AddEdge(1, 2);
  desk::DeviceContext dc(fb, QRegion(0, 0, 160, 160));
  // The earlier position must be replaced: Draw ends at (0, 0), where both collapsed points lie.
  dc.MoveTo(40, 40);
  o.Draw(On(dc));
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(o.ScreenPoints().At(i).x, 0);
    EXPECT_EQ(o.ScreenPoints().At(i).y, 0);
  }
  EXPECT_EQ(dc.CurrentPosition(), QPoint(0, 0));
  EXPECT_EQ(Inked(fb), 0);
}

TEST_F(DcObjects, SizesAreCutToSixteenBits) {
  // Each row is width in, height in, expected width, expected height: -5 becomes 0, while 40000
  // and 32768 become 32767.
  const int cases[][4] = {{1, 1, 1, 1}, {-5, 40000, 0, 32767}, {32767, 32768, 32767, 32767}};
  for (const auto& c : cases) {
    rotawin::SetScreenSize(view, c[0], c[1]);
    EXPECT_EQ(rotawin::ScreenWidth(view), c[2]);
    EXPECT_EQ(rotawin::ScreenHeight(view), c[3]);
  }
}

}  // namespace
