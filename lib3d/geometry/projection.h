// Projection: world points to screen pixels, through a virtual 1000 x 1000 square stretched
// over the screen, in a parallel (oblique) or a simple perspective view.
#pragma once

#include <cstdint>

#include "lib3d/geometry/vec3.h"
#include "numeric/real48.h"

namespace geo {

// The screen the square is stretched over: its largest pixel column and row (the screen
// start-up sets them; Rotawin writes its window size). 0 until set.
struct Viewport {
  std::int16_t ScreenMaxX = 0;
  std::int16_t ScreenMaxY = 0;
};

// The mode and the view: which projection, and the parallel projection's directions.
struct Projection {
  bool PerspectiveMode = false;
  std::int16_t ViewAngle1 = 45;                   // direction of world x on the screen, degrees
  std::int16_t ViewAngle2 = 45;                   // direction of world y on the screen, degrees
  Real48 ViewCos1, ViewCos2, ViewSin1, ViewSin2;  // set by InitProjection
};

// Computes the parallel projection's coefficients through the Real48 180/pi.
void InitProjection(Projection& projection);

// Projects p with the projection's current mode onto the viewport.
void ProjectPoint(const Projection& projection, const Viewport& screen, Vec3 p, ScreenPoint& s);

}  // namespace geo
