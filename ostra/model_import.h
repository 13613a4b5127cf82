// Importing models made by other tools (OBJ, STL, PLY, OFF, glTF, GLB, read by assimp after our
// own checks) as edge models: faces become their outline edges, triangulation diagonals are left
// out, lines stay lines, points in no edge are dropped.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ostra/edge_model.h"
#include "ostra/mesh_simplify.h"

namespace ostra {

// Two triangles that share an edge lie in one plane, so the edge between them is a triangulation
// diagonal, when their normals differ by an angle whose sine is at most kFlatSine, or when each
// one's far corner lies within kFlatUlps float32 units in the last place (2^-24 of the largest
// coordinate of the two) of the other's plane. Float32 corners tilt the halves of one flat face
// by about 2^-24 times the coordinates' size over the face's size: measured on 3000 boxes turned
// at random, 1 to 900 units across, up to 3 million units from the origin, a far corner stands
// off by up to 2.5 such units; 16 keeps a margin and still keeps a 1-degree fold of a 1-unit face
// 1000 units from the origin.
inline constexpr double kFlatSine = 1e-6;
inline constexpr double kFlatUlps = 16;

// One part per node of the model that holds meshes, named after the node, in the model's own
// coordinates, and what was left out on the way.
struct ImportedModel {
  std::vector<EdgePart> parts;
  long diagonals = 0;     // edges left out between two triangles of one flat face
  long unusedPoints = 0;  // points in no edge
  std::optional<SimplifyReport> simplified;  // with a simplify goal: what it kept of what
};

// --simplify: the model reduced to fit `objects` objects of the object files' limits.
struct SimplifyGoal {
  int objects = 1;
};

// Reads the file (regular files only, see model_file.h for its limits) and the files it names in
// its folder. Throws ToolError naming the file and the reason when it cannot be read, is damaged
// or holds nothing to draw.
// With a goal, the model is simplified to fit it instead of coming in edge for edge.
ImportedModel ImportModel(const std::string& path, const SimplifyGoal* goal = nullptr);

// The same for a file already in memory, named name (its extension gives the format); it can
// name no other file.
ImportedModel ImportModelBytes(const std::string& name, const std::string& bytes,
                               const SimplifyGoal* goal = nullptr);

}  // namespace ostra
