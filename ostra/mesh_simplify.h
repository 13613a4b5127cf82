// Simplifying a triangle model until it fits the object files: a quadric-error decimation of each
// part, then the edges that carry its shape (lines, borders, sharp folds first, then by fold).
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ostra/edge_model.h"

namespace ostra {

// One part of a model as it came: welded points, triangles and lone lines (indices into points).
struct TriangleMesh {
  std::string name;
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<int, 3>> triangles;
  std::vector<std::pair<int, int>> lines;
};

// Identical points (as float32) made one and faces fanned into triangles; faces of 2 points are
// lines, of 1 point nothing.
TriangleMesh WeldMesh(std::string name, const std::vector<std::array<double, 3>>& vertices,
                      const std::vector<std::vector<int>>& faces);

// The triangles of mesh reduced to about target by edge collapse under the quadric error (a
// coarser, border-free clustering when collapses alone stop short); indices into mesh.points.
std::vector<std::array<int, 3>> DecimateTriangles(const TriangleMesh& mesh, std::size_t target);

// What simplifying kept of what.
struct SimplifyReport {
  long facesIn = 0, facesKept = 0;  // triangles before and after the decimation
  long edgesIn = 0, pointsIn = 0;   // distinct edges and points of the full model
  long partsDropped = 0;            // parts too small for any of the budget
};

// Every part reduced so that together they fit `objects` objects of maxPoints points and maxEdges
// edges: one object when objects is 1, else all of them with room for packing into `objects`
// (the caller's packing cuts a part bigger than one object across space). reduced, when given,
// receives each part's decimated mesh (what the kept edges outline).
std::vector<EdgePart> SimplifyMeshes(const std::vector<TriangleMesh>& meshes, int objects,
                                     int maxPoints, int maxEdges, SimplifyReport& report,
                                     std::vector<TriangleMesh>* reduced = nullptr);

}  // namespace ostra
