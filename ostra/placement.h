// Where imported points go: fitting a model to the screen, scaling it, moving the point it turns
// about.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "ostra/edge_model.h"

namespace ostra {

// Applied in this order: fit, scale, centre.
struct Placement {
  // The point the model turns about to the origin (the middle of the view), scaled so that
  // every point stays on the screen however the model turns, in both projections.
  bool fit = false;
  double scale = 1.0;
  std::optional<std::array<double, 3>> centre;  // where the point the model turns about goes
};

// With --fit, no point lies further than this from the point the model turns about. The
// parallel view (45 degrees) shows a point at distance r at most r * sqrt(2) from the middle of
// the 1000-unit square, the perspective view at most r * (500 + r) / 500: both stay inside 500
// for r up to 309; 300 leaves a pixel or more on every side.
inline constexpr double kFitRadius = 300.0;

// The point the parts turn about as one object (compound: each part a child): the mean of the
// points, or of the children's means.
std::array<double, 3> TurningCentre(const std::vector<EdgePart>& parts, bool compound);

// Moves and scales the parts as asked; ToolError (the model's) when a coordinate leaves the
// object files' range.
void PlaceParts(std::vector<EdgePart>& parts, bool compound, const Placement& placement,
                const std::string& source);

}  // namespace ostra
