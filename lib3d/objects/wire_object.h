// WireObject: one wireframe object, its model points, its edges and their screen positions.
#pragma once

#include <cstdint>
#include <string>

#include "lib3d/objects/collection.h"
#include "lib3d/objects/object3d.h"

namespace obj {

// Two point numbers, counted from 1.
struct Edge {
  std::int16_t a = 0, b = 0;
  friend bool operator==(const Edge&, const Edge&) = default;
};

// Holds at most 255 points and 255 edges, and every edge joins two of its points: the readers
// and AddPoint / AddEdge keep it so, and drawing relies on it.
class WireObject : public Object3D {
 public:
  WireObject(const std::string& name, std::uint16_t colour);

  void Draw(draw::Target target) override;
  void Project(const geo::Projection& projection, const geo::Viewport& screen) override;
  void FreezeAtOrigin() override;
  void ComputeCentre() override;
  void WriteTo(ObjectFile& f) const override;
  // Replaces the points and edges with the next body of the stream. Stops at the first failure
  // it meets on the stream (also one marked before it started) and then holds nothing.
  void ReadFrom(ObjectFile& f) override;

  std::int16_t PointCount() const { return static_cast<std::int16_t>(points_.Count()); }
  std::int16_t EdgeCount() const { return static_cast<std::int16_t>(edges_.Count()); }
  const Collection<geo::Vec3>& Points() const { return points_; }
  const Collection<Edge>& Edges() const { return edges_; }
  // Item i is point i's screen position, valid while Projected is true.
  const Collection<geo::ScreenPoint>& ScreenPoints() const { return screen_points_; }

  // Building an object in code. False, and nothing added, when the object already holds 255
  // points (edges), or when an edge end is not one of its points.
  bool AddPoint(const geo::Vec3& p);
  bool AddEdge(std::int16_t a, std::int16_t b);

 private:
  void Clear();
  // The body's records in file order; false at the first failure.
  bool ReadBody(ObjectFile& f);

  Collection<geo::Vec3> points_{20};
  Collection<Edge> edges_{50};
  Collection<geo::ScreenPoint> screen_points_{20};
};

}  // namespace obj
