// Projection: world points to screen pixels, through a virtual 1000 x 1000 square stretched
// over the screen, in a parallel (oblique) or a simple perspective view.
#pragma once

#include <cstdint>

#include "lib3d/geometry/vec3.h"
#include "numeric/real48.h"

namespace geo {

// The projection's module state and the screen size it reads.
struct ProjectionState {
  bool PerspectiveMode = false;
  std::int16_t ViewAngle1 = 45;                   // direction of world x on the screen, degrees
  std::int16_t ViewAngle2 = 45;                   // direction of world y on the screen, degrees
  Real48 ViewCos1, ViewCos2, ViewSin1, ViewSin2;  // set by InitProjection
  // Largest pixel column and row (the screen start-up sets them; Rotawin writes its window
  // size). 0 until set.
  std::int16_t ScreenMaxX = 0;
  std::int16_t ScreenMaxY = 0;
};

ProjectionState& Projection();
// Back to the state at program start (before InitProjection).
void ResetProjection();

// Computes the parallel projection's coefficients through the Real48 180/pi.
void InitProjection();

// Projects p with the current mode; reads only the module state.
void ProjectPoint(Vec3 p, ScreenPoint& s);

}  // namespace geo
