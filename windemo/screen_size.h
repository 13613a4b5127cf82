// Rotawin's hold on the projection: the library's start-up step and the screen size that Paint
// writes. The only place in Rotawin that touches the projection's state.
#pragma once

#include <cstdint>

namespace rotawin {

// The library's start-up (the view coefficients); the screen size stays 0 until set.
void InitLibrary();

// The width and height the projection stretches its square over, cut into 0 .. 32767.
void SetScreenSize(int width, int height);

// What the projection reads now.
std::int16_t ScreenWidth();
std::int16_t ScreenHeight();

}  // namespace rotawin
