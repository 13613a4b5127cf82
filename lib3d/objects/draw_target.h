// Draw target: what Show, Hide and Draw draw on in this build of the object library.
//
// The object library is one source built once per back end (ostra_objects_library in this
// folder's CMakeLists.txt); each build names its back end's header in OSTRA_DRAW_BACKEND. A back
// end header gives, in namespace obj::draw:
//   Target                 the parameter type of Show, Hide and Draw: a reference to a value
//                          with the members `projection` (geo::Projection) and `viewport`
//                          (geo::Viewport) that a stale object projects itself with
//   ShowPen(Target, std::uint16_t colour)   an object that selects Show's pen for its lifetime
//   HidePen(Target)                         the same for Hide's pen
//   Line(Target, geo::ScreenPoint from, geo::ScreenPoint to)   one edge, in the current pen
// The back ends: lib3d/objects/screen_draw.h (Zelmo: a graphics device), windemo/dc_draw.h
// (Rotawin: a device context), tests/objects/test_dc_draw.h (a logging context for tests).
#pragma once

#include OSTRA_DRAW_BACKEND
