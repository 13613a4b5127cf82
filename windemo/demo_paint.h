// The animation of one paint: 60 frames of the four objects, each drawn in its colour's new pen,
// then turned and moved, spreading or gathering.
#pragma once

#include "platform/desktop/device_context.h"
#include "windemo/demo_state.h"

namespace rotawin {

inline constexpr int kFrames = 60;

// Draws the colours and steps, the 60 frames on dc, and flips SpreadPass. The screen size is set
// before. Every object must be there (loaded or not).
void PaintFrames(DemoState& state, desk::DeviceContext& dc);

}  // namespace rotawin
