// Projection: the coefficients and the two projections, with their fixed grouping.
#include "lib3d/geometry/projection.h"

namespace geo {

namespace {

// The Real48 nearest 180/pi: bytes 86 1E D3 E0 2E 65.
Real48 DegreesPerRadian() {
  static const Real48 k = Real48::FromBytes(Real48::Bytes{0x86, 0x1E, 0xD3, 0xE0, 0x2E, 0x65});
  return k;
}

}  // namespace

void InitProjection(Projection& v) {
  v.ViewCos1 = Cos(Real48(v.ViewAngle1) / DegreesPerRadian());
  v.ViewCos2 = Cos(Real48(v.ViewAngle2) / DegreesPerRadian());
  v.ViewSin1 = Sin(Real48(v.ViewAngle1) / DegreesPerRadian());
  v.ViewSin2 = Sin(Real48(v.ViewAngle2) / DegreesPerRadian());
}

void ProjectPoint(const Projection& v, const Viewport& screen, Vec3 p, ScreenPoint& s) {
  const Real48 k500(500), k1000(1000);
  Real48 kx = Real48(screen.ScreenMaxX) / k1000;
  Real48 ky = Real48(screen.ScreenMaxY) / k1000;
  Real48 u, w;
  if (!v.PerspectiveMode) {
    u = ((v.ViewCos1 * p.x) + k500) - (v.ViewCos2 * p.y);
    w = ((k500 - p.z) + (v.ViewSin1 * p.x)) + (v.ViewSin2 * p.y);
  } else {
    Real48 d = p.z + k500;
    if (d < Real48()) d = Real48();
    u = ((p.x * d) / k500) + k500;
    w = k500 - ((p.y * d) / k500);
  }
  s.x = Round16(u * kx);
  s.y = Round16(w * ky);
}

}  // namespace geo
