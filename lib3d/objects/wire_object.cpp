// WireObject: construction, building, projection and drawing, centre and freezing.
#include "lib3d/objects/wire_object.h"

#include "lib3d/geometry/projection.h"
#include "lib3d/objects/body_reader.h"

namespace obj {

WireObject::WireObject(const std::string& name, std::uint16_t colour) : Object3D(name, colour) {}

// Empties all three collections together, so that item i of screen_points_ always belongs to point
// i of points_.
void WireObject::Clear() {
  points_.Clear();
  edges_.Clear();
  screen_points_.Clear();
}

bool WireObject::AddPoint(const geo::Vec3& p) {
  if (PointCount() >= kMaxItems) return false;
  points_.Insert(p);
  // Each new point gets a blank screen slot to keep the two collections the same length. Projected
  // is cleared because the new point has not been projected yet.
  screen_points_.Insert(geo::ScreenPoint{});
  Projected = false;
  return true;
}

bool WireObject::AddEdge(std::int16_t a, std::int16_t b) {
  // Edge ends count from 1. An end outside 1..PointCount is refused, so Draw's
  // screen_points_.At(e.a) and At(e.b) stay in range.
  auto isPoint = [this](std::int16_t n) { return n >= 1 && n <= PointCount(); };
  if (EdgeCount() >= kMaxItems || !isPoint(a) || !isPoint(b)) return false;
  edges_.Insert(Edge{a, b});
  return true;
}

void WireObject::Project(const geo::Projection& projection, const geo::Viewport& screen) {
  for (int i = 1; i <= PointCount(); ++i) {
    geo::Vec3 w;
    // Applies the object's Transform to the model point, then writes the projected position into
    // the slot with the same number.
    Transform.TransformPoint(w, points_.At(i));
    geo::ProjectPoint(projection, screen, w, screen_points_.At(i));
  }
  Projected = true;
}

void WireObject::Draw(draw::Target target) {
  if (PointCount() == 0 || EdgeCount() == 0) return;
  // Projects only when the screen positions are stale, using the target's own projection and
  // viewport.
  if (!Projected) Project(target.projection, target.viewport);
  for (int j = 1; j <= EdgeCount(); ++j) {
    const Edge& e = edges_.At(j);
    draw::Line(target, screen_points_.At(e.a), screen_points_.At(e.b));
  }
}

// The mean of the transformed points; Origin for an object without points.
void WireObject::ComputeCentre() {
  if (PointCount() == 0) {
    Centre = geo::Origin;
    return;
  }
  geo::Vec3 s = geo::Origin;
  for (int i = 1; i <= PointCount(); ++i) {
    geo::Vec3 w;
    Transform.TransformPoint(w, points_.At(i));
    s.x += w.x;
    s.y += w.y;
    s.z += w.z;
  }
  // Divides each coordinate sum by the point count. For example, transformed points (0,0,0) and
  // (2,4,6) give the centre (1,2,3).
  num::Real48 n(PointCount());
  Centre = geo::Vec3{s.x / n, s.y / n, s.z / n};
}

// Moves to the origin by whole numbers, then makes the placement part of the model.
void WireObject::FreezeAtOrigin() {
  MoveCentreTo(num::Real48(), num::Real48(), num::Real48());
  // Bakes the placement into the model by transforming each point in place. Transform is then
  // reset to identity so the placement is not applied twice, and Projected is cleared because the
  // screen positions no longer match.
  for (int i = 1; i <= PointCount(); ++i) Transform.TransformPoint(points_.At(i), points_.At(i));
  Projected = false;
  Transform.InitIdentity();
  Centre = geo::Origin;
}

}  // namespace obj
