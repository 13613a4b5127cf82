// Draw target: chooses what Show, Hide and Draw draw on in this build of the object library.
//
// Zelmo's build draws on a graphics device in its current colour: Show, Hide and Draw take an
// obj::draw::Screen. A build for a device context names its own back end header in
// OSTRA_DRAW_BACKEND (see ostra_objects_dc_library in this folder's CMakeLists.txt). A back
// end defines:
//   OBJ_DRAW_PARAM   the parameter list of Show, Hide and Draw (one target parameter named
//                    `target`)
//   OBJ_DRAW_ARG     the argument list that hands that target on (`target`)
//   OBJ_DRAW_TARGET  the target value given to the calls below; it has the members
//                    `projection` (geo::Projection) and `viewport` (geo::Viewport) that a
//                    stale object projects itself with
// and, in namespace obj::draw, for that target type T:
//   ShowPen(T, std::uint16_t colour)   an object that selects Show's pen for its lifetime
//   HidePen(T)                         the same for Hide's pen
//   Line(T, geo::ScreenPoint from, geo::ScreenPoint to)   one edge, in the current pen
#pragma once

#ifdef OSTRA_DRAW_BACKEND
#include OSTRA_DRAW_BACKEND
#else
#include "lib3d/objects/screen_draw.h"
#endif
