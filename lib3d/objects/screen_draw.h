// Screen back end: objects drawn on the graphics library's current screen and colour (Zelmo).
#pragma once

#include <cstdint>

#include "lib3d/geometry/vec3.h"
#include "platform/graph/graph.h"

// Show, Hide and Draw take no argument here: there is one screen.
#define OBJ_DRAW_PARAM
#define OBJ_DRAW_ARG
#define OBJ_DRAW_TARGET \
  ::obj::draw::Screen {}

namespace obj::draw {

struct Screen {};

// Show draws in the object's colour, Hide in colour 0; the colour stays set afterwards.
class ShowPen {
 public:
  ShowPen(Screen, std::uint16_t colour) { graph::SetColor(colour); }
};

class HidePen {
 public:
  explicit HidePen(Screen) { graph::SetColor(0); }
};

// Both end points drawn, in the current colour.
inline void Line(Screen, const geo::ScreenPoint& from, const geo::ScreenPoint& to) {
  graph::Line(from.x, from.y, to.x, to.y);
}

}  // namespace obj::draw
