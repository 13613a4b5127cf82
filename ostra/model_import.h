// Importing models made by other tools (OBJ, STL, PLY, OFF, glTF, read by assimp) as edge models:
// faces become their outline edges, triangulation diagonals are left out, lines stay lines.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ostra/edge_model.h"

namespace ostra {

// Where the imported points go. Applied in this order: fit, scale, centre.
struct Placement {
  // The middle of the model to the origin (the middle of the view) and its largest side to
  // kFitSide units, so it stays in the view's 1000-unit square while it turns.
  bool fit = false;
  double scale = 1.0;
  std::optional<std::array<double, 3>> centre;  // where the middle of the model goes
};

inline constexpr double kFitSide = 500.0;

// One part per node of the model that holds meshes, named after the node. Throws ToolError
// naming the file and the reason when it cannot be read or holds nothing to draw.
std::vector<EdgePart> ImportModel(const std::string& path, const Placement& placement);

}  // namespace ostra
