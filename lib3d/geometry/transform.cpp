// Transform operations, each with the grouping and write order of the transform math.
#include "lib3d/geometry/transform.h"

namespace geo {

namespace {

// Degrees to radians: the division first, then the run-time's pi.
Real48 Radians(Real48 degrees) {
  return (degrees / Real48(180)) * num::Pi();
}

// Applies a plane rotation to columns p and q of each row (m0 m1 m2), (m3 m4 m5), (m6 m7 m8)
// and (tx ty tz), in that order; both new values come from the row's old ones.
template <class Turn>
void TurnRows(Transform& tr, int p, int q, Turn turn) {
  Real48* rows[4] = {&tr.m[0], &tr.m[3], &tr.m[6], &tr.t[0]};
  for (Real48* row : rows) {
    auto [np, nq] = turn(row[p], row[q]);
    row[p] = np;
    row[q] = nq;
  }
}

struct Pair {
  Real48 p, q;
};

}  // namespace

void Transform::InitIdentity() {
  m.fill(Real48());
  t.fill(Real48());
  m[0] = m[4] = m[8] = Real48(1);
}

void Transform::InitCopy(const Transform& source) {
  *this = source;
}

void Transform::Translate(Real48 dx, Real48 dy, Real48 dz) {
  t[0] += dx;
  t[1] += dy;
  t[2] += dz;
}

void Transform::TranslateX(Real48 d) {
  t[0] += d;
}
void Transform::TranslateY(Real48 d) {
  t[1] += d;
}
void Transform::TranslateZ(Real48 d) {
  t[2] += d;
}

void Transform::Scale(Real48 sx, Real48 sy, Real48 sz) {
  const Real48 s[3] = {sx, sy, sz};
  for (int k = 0; k < 9; ++k) m[k] *= s[k % 3];
  for (int j = 0; j < 3; ++j) t[j] *= s[j];
}

void Transform::ScaleX(Real48 s) {
  m[0] *= s;
  m[3] *= s;
  m[6] *= s;
  t[0] *= s;
}

void Transform::ScaleY(Real48 s) {
  m[1] *= s;
  m[4] *= s;
  m[7] *= s;
  t[1] *= s;
}

void Transform::ScaleZ(Real48 s) {
  m[2] *= s;
  m[5] *= s;
  m[8] *= s;
  t[2] *= s;
}

void Transform::RotateX(Real48 degrees) {
  Real48 r = Radians(degrees), c = Cos(r), s = Sin(r);
  TurnRows(*this, 1, 2, [&](Real48 p, Real48 q) { return Pair{p * c - q * s, p * s + q * c}; });
}

void Transform::RotateY(Real48 degrees) {
  Real48 r = Radians(degrees), c = Cos(r), s = Sin(r);
  TurnRows(*this, 0, 2, [&](Real48 p, Real48 q) { return Pair{p * c + q * s, q * c - p * s}; });
}

void Transform::RotateZ(Real48 degrees) {
  Real48 r = Radians(degrees), c = Cos(r), s = Sin(r);
  TurnRows(*this, 0, 1, [&](Real48 p, Real48 q) { return Pair{p * c - q * s, p * s + q * c}; });
}

void Transform::TransformPoint(Vec3& out, const Vec3& in) const {
  const Real48 x = in.x, y = in.y, z = in.z;
  Real48 r[3];
  for (int j = 0; j < 3; ++j) r[j] = (((x * m[j]) + (y * m[3 + j])) + (z * m[6 + j])) + t[j];
  out = Vec3{r[0], r[1], r[2]};
}

void Transform::ComposeWith(const Transform& b) {
  Transform tmp;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      tmp.m[3 * i + j] =
          ((m[3 * i] * b.m[j]) + (m[3 * i + 1] * b.m[3 + j])) + (m[3 * i + 2] * b.m[6 + j]);
  for (int j = 0; j < 3; ++j)
    tmp.t[j] = (((t[0] * b.m[j]) + (t[1] * b.m[3 + j])) + (t[2] * b.m[6 + j])) + b.t[j];
  InitCopy(tmp);
}

void Transform::SetProduct(const Transform& a, const Transform& b) {
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i)
      m[3 * i + j] =
          ((a.m[3 * i] * b.m[j]) + (a.m[3 * i + 1] * b.m[3 + j])) + (a.m[3 * i + 2] * b.m[6 + j]);
    t[j] = (((a.t[0] * b.m[j]) + (a.t[1] * b.m[3 + j])) + (a.t[2] * b.m[6 + j])) + b.t[j];
  }
}

}  // namespace geo
