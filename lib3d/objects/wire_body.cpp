// WireObject's body in an object file: point count, points, edge count, edges, all records.
#include "lib3d/objects/body_reader.h"
#include "lib3d/objects/wire_object.h"

namespace obj {

// body = point-count { x y z } edge-count { a b }
void WireObject::ReadFrom(ObjectFile& f) {
  Clear();
  if (!ReadBody(f)) Clear();
}

bool WireObject::ReadBody(ObjectFile& f) {
  std::int16_t points = 0, edges = 0;
  if (!ReadItemCount(f, points)) return false;
  for (int i = 1; i <= points; ++i) {
    geo::Vec3 p;
    if (!ReadCoordinate(f, p.x) || !ReadCoordinate(f, p.y) || !ReadCoordinate(f, p.z)) {
      return false;
    }
    AddPoint(p);
  }
  if (!ReadItemCount(f, edges)) return false;
  for (int j = 1; j <= edges; ++j) {
    Edge e;
    if (!ReadPointNumber(f, points, e.a) || !ReadPointNumber(f, points, e.b)) return false;
    AddEdge(e.a, e.b);
  }
  return true;
}

void WireObject::WriteTo(ObjectFile& f) const {
  f.Write(num::Real48(PointCount()));
  for (int i = 1; i <= PointCount(); ++i) {
    const geo::Vec3& p = points_.At(i);
    f.Write(p.x);
    f.Write(p.y);
    f.Write(p.z);
  }
  f.Write(num::Real48(EdgeCount()));
  for (int j = 1; j <= EdgeCount(); ++j) {
    f.Write(num::Real48(edges_.At(j).a));
    f.Write(num::Real48(edges_.At(j).b));
  }
}

}  // namespace obj
