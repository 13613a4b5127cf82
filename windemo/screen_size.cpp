// Rotawin's projection state.
#include "windemo/screen_size.h"

#include <algorithm>

namespace rotawin {

namespace {

// Clamps into the int16_t range before narrowing, so a negative size becomes 0 and 40000 becomes
// 32767 instead of wrapping.
std::int16_t Fit(int v) {
  return static_cast<std::int16_t>(std::clamp(v, 0, 32767));
}

}  // namespace

void InitLibrary(View& view) {
  // Resetting first leaves the viewport size at 0 until SetScreenSize runs.
  view = View{};
  geo::InitProjection(view.projection);
}

void SetScreenSize(View& view, int width, int height) {
  view.viewport.ScreenMaxX = Fit(width);
  view.viewport.ScreenMaxY = Fit(height);
}

std::int16_t ScreenWidth(const View& view) {
  return view.viewport.ScreenMaxX;
}

std::int16_t ScreenHeight(const View& view) {
  return view.viewport.ScreenMaxY;
}

}  // namespace rotawin
