// Edge models: a model as named parts of points and edges, on its way between another tool's
// file and the object files. Identical points are one point and an edge is held once.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lib3d/geometry/vec3.h"

namespace ostra {

// One part: points and edges (point numbers from 1), in the order they first came.
struct EdgePart {
  std::string name;
  std::vector<geo::Vec3> points;
  std::vector<std::pair<int, int>> edges;
};

// Builds a part, merging identical points and keeping each edge (either direction) once.
class PartBuilder {
 public:
  explicit PartBuilder(std::string name) { part_.name = std::move(name); }

  // The number of the point p, added if it is new.
  int Point(const geo::Vec3& p);
  // Joins two point numbers; a repeated edge or an edge from a point to itself adds nothing.
  void Edge(int a, int b);
  // Every point and edge of another part.
  void Add(const EdgePart& other);

  EdgePart Take() { return std::move(part_); }

 private:
  EdgePart part_;
  std::map<std::array<double, 3>, int> pointIndex_;
  std::map<std::pair<int, int>, bool> edgeSeen_;
};

// Where points lie: the smallest box around them.
struct Bounds {
  std::array<double, 3> min{}, max{};
  bool empty = true;
  void Add(double x, double y, double z);
  std::array<double, 3> Middle() const;
  double LargestSide() const;
};

Bounds BoundsOf(const std::vector<EdgePart>& parts);

// Children for a compound object of at most maxChildren, each within maxPoints and maxEdges: the
// parts as they are when they fit; otherwise parts over the limits cut across space into pieces
// that fit, and small parts and pieces packed together into as few children as it can (largest
// first, each into the first child with room). May return more than maxChildren: the caller says
// what would fit.
std::vector<EdgePart> PackParts(const std::vector<EdgePart>& parts, int maxPoints, int maxEdges,
                                int maxChildren);

}  // namespace ostra
