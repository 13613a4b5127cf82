// Importing models made by other tools (OBJ, STL, PLY, OFF, glTF, GLB, read by assimp after our
// own checks) as edge models: faces become their outline edges, triangulation diagonals are left
// out, lines stay lines, points in no edge are dropped.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ostra/edge_model.h"

namespace ostra {

// Two triangles whose normals differ by an angle whose sine is at most this lie in one plane, so
// the edge between them is a triangulation diagonal. float32 corners put the normals of one flat
// face up to about 1e-5 apart on real models; 1e-4 keeps a margin and still keeps every feature
// of more than 0.006 degrees.
inline constexpr double kFlatSine = 1e-4;

// One part per node of the model that holds meshes, named after the node, in the model's own
// coordinates, and what was left out on the way.
struct ImportedModel {
  std::vector<EdgePart> parts;
  long diagonals = 0;     // edges left out between two triangles of one flat face
  long unusedPoints = 0;  // points in no edge
};

// Reads the file (regular files only, see model_file.h for its limits) and the files it names in
// its folder. Throws ToolError naming the file and the reason when it cannot be read, is damaged
// or holds nothing to draw.
ImportedModel ImportModel(const std::string& path);

// The same for a file already in memory, named name (its extension gives the format); it can
// name no other file.
ImportedModel ImportModelBytes(const std::string& name, const std::string& bytes);

}  // namespace ostra
