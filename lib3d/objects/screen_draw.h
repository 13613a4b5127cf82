// Screen back end: objects drawn on a graphics device in its current colour (Zelmo).
#pragma once

#include <cstdint>

#include "lib3d/geometry/projection.h"
#include "lib3d/geometry/vec3.h"
#include "platform/graph/graph.h"

namespace obj::draw {

// A device with the projection and the viewport that place points on it. It refers to them;
// whoever owns them (a run of a script) outlives the drawing.
struct Screen {
  graph::Device& device;
  const geo::Projection& projection;
  const geo::Viewport& viewport;
};

// Show, Hide and Draw take the screen they draw on:
//   void Show(const Screen& target), void Hide(const Screen& target), void Draw(const Screen&
//   target)
using Target = const Screen&;

// Show draws in the object's colour, Hide in colour 0; the colour stays set afterwards.
class ShowPen {
 public:
  ShowPen(const Screen& s, std::uint16_t colour) { s.device.SetColor(colour); }
};

class HidePen {
 public:
  explicit HidePen(const Screen& s) { s.device.SetColor(0); }
};

// Both end points drawn, in the current colour.
inline void Line(const Screen& s, const geo::ScreenPoint& from, const geo::ScreenPoint& to) {
  s.device.Line(from.x, from.y, to.x, to.y);
}

}  // namespace obj::draw
