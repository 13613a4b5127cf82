// Rotawin's program state: the four objects and what the paints alternate.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "lib3d/objects/wire_object.h"
#include "platform/runtime/random.h"
#include "windemo/screen_size.h"

namespace rotawin {

struct DemoState {
  // 1 and 2 from "box.3D2", 3 and 4 from "pyr.3D2" (index 0 .. 3 here); none until SetupWindow.
  std::array<std::unique_ptr<obj::WireObject>, 4> DemoObjects;
  bool SpreadPass = false;   // the next paint: false gathers, true spreads
  std::uint8_t StepX = 0;    // per-frame move of objects 1 and 2 along X
  std::uint8_t StepY = 0;    // per-frame move of objects 3 and 4 along Y
  std::int16_t FrameNo = 0;  // the frame of the paint in progress, 1 .. 60
  View view;                 // the projection and the screen size Paint sets
  rt::RandomNumbers random;  // the colours and steps
};

}  // namespace rotawin
