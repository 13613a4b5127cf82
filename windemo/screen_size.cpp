// Rotawin's hold on the projection's state.
#include "windemo/screen_size.h"

#include <algorithm>

#include "lib3d/geometry/projection.h"

namespace rotawin {

namespace {

std::int16_t Fit(int v) {
  return static_cast<std::int16_t>(std::clamp(v, 0, 32767));
}

}  // namespace

void InitLibrary() {
  geo::ResetProjection();
  geo::InitProjection();
}

void SetScreenSize(int width, int height) {
  geo::Projection().ScreenMaxX = Fit(width);
  geo::Projection().ScreenMaxY = Fit(height);
}

std::int16_t ScreenWidth() {
  return geo::Projection().ScreenMaxX;
}

std::int16_t ScreenHeight() {
  return geo::Projection().ScreenMaxY;
}

}  // namespace rotawin
