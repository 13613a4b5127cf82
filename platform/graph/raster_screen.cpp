// The shared screen: each drawing operation between its subclass's Before and After.
#include "platform/graph/raster_screen.h"

#include <cstdlib>

#include "platform/graph/palette.h"

namespace graph {

std::string RasterScreen::GraphErrorMsg(int code) {
  // Any other code is reported by its number: for example, −2 gives "Graphics error (−2)".
  return code == grOk ? "No error" : "Graphics error (" + std::to_string(code) + ")";
}

void RasterScreen::ResetScreen(int& driver, int& mode) {
  driver = 9;
  mode = 2;
  colour_ = 15;
  // The raster is cleared before the keeper is reset from it, so the keeper starts from the black
  // picture. open_ is left for the subclass to set.
  live_.Clear();
  keeper_.Reset(live_);
  clock_.Reset();
}

void RasterScreen::After(std::int64_t pixels, bool fill) {
  // A clear is charged at the cheap bulk-fill rate; every other operation pays the per-pixel rate.
  if (fill) {
    clock_.Filled(pixels);
  } else {
    clock_.Drew(pixels);
  }
}

void RasterScreen::Line(int x1, int y1, int x2, int y2) {
  if (!open_) return;
  // Every operation does nothing while graphics are closed. It erases when its ink is 0, which
  // also covers colour numbers like 16, since only the low 4 bits count.
  Before(Ink(colour_) == 0, {x1, y1, x2, y2});
  After(live_.Line(x1, y1, x2, y2, colour_), false);
}

void RasterScreen::ClearDevice() {
  if (!open_) return;
  Before(true, {0, 0, Raster::kWidth - 1, Raster::kHeight - 1});
  After(live_.Clear(), true);
}

void RasterScreen::Rectangle(int left, int top, int right, int bottom) {
  if (!open_) return;
  Before(Ink(colour_) == 0, {left, top, right, bottom});
  After(live_.Rectangle(left, top, right, bottom, colour_), false);
}

void RasterScreen::Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  if (!open_) return;
  // The ellipse's area reaches one pixel past each radius magnitude, worked out in long.
  const long rx = std::labs(xRadius) + 1, ry = std::labs(yRadius) + 1;
  Before(Ink(colour_) == 0, {x - rx, y - ry, x + rx, y + ry});
  After(live_.Ellipse(x, y, startAngle, endAngle, xRadius, yRadius, colour_), false);
}

void RasterScreen::OutTextXY(int x, int y, const std::string& text) {
  if (!open_) return;
  // The text's area is 8 pixels per byte, inclusive: "Hi" at (10, 20) covers x 10..25 and y
  // 20..27.
  Before(Ink(colour_) == 0, {x, y, x + 8L * static_cast<long>(text.size()) - 1, y + 7});
  After(live_.Text(x, y, text, colour_), false);
}

}  // namespace graph
