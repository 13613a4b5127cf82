// Rotawin's projection: the library's start-up step and the screen size that Paint writes, held
// in the program's state. The only place in Rotawin that writes the projection's state.
#pragma once

#include <cstdint>

#include "lib3d/geometry/projection.h"

namespace rotawin {

// The projection the objects are drawn with and the screen size it stretches its square over.
struct View {
  geo::Projection projection;
  geo::Viewport viewport;
};

// The library's start-up (the view coefficients); the screen size stays 0 until set.
void InitLibrary(View& view);

// The width and height the projection stretches its square over, cut into 0 .. 32767.
void SetScreenSize(View& view, int width, int height);

// What the projection reads now.
std::int16_t ScreenWidth(const View& view);
std::int16_t ScreenHeight(const View& view);

}  // namespace rotawin
