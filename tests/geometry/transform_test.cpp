// Transform: each operation's effect, grouping and aliasing.
#include <gtest/gtest.h>

#include <cmath>

#include "lib3d/geometry/transform.h"

namespace {

using geo::Transform;
using geo::Vec3;
using num::Real48;

Real48 R(double d) {
  return Real48(d);
}

Transform Identity() {
  Transform t;
  t.InitIdentity();
  return t;
}

// m holds the nine entries of the linear part and t the three of the translation. Each entry is
// compared within eps.
void ExpectNear(const Transform& a, const Transform& b, double eps) {
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(a.m[k].ToDouble(), b.m[k].ToDouble(), eps) << "m" << k;
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.t[j].ToDouble(), b.t[j].ToDouble(), eps) << "t" << j;
}

TEST(Transform, IdentityMapsPointsUnchanged) {
  Transform t = Identity();
  Vec3 p{R(1.5), R(-2.25), R(1e6)}, out;
  t.TransformPoint(out, p);
  EXPECT_EQ(out, p);
}

// cos(90/180 * pi) in Real48 is a tiny nonzero value, not 0. RotateZ must keep it bit for bit, so
// m[0] and m[4] equal c, while m[1] is 1, m[3] is -1 and m[8] is 1.
TEST(Transform, RotateZ90KeepsTheTinyCosine) {
  Transform t = Identity();
  t.RotateZ(R(90));
  Real48 c = num::Cos((R(90) / R(180)) * num::Pi());
  EXPECT_FALSE(t.m[0].IsZero());
  EXPECT_LT(std::fabs(t.m[0].ToDouble()), 1e-11);
  EXPECT_EQ(t.m[0], c);
  EXPECT_EQ(t.m[4], t.m[0]);
  EXPECT_EQ(t.m[1].ToDouble(), 1.0);
  EXPECT_EQ(t.m[3].ToDouble(), -1.0);
  EXPECT_EQ(t.m[8].ToDouble(), 1.0);
}

// Later operations act on the translation as well. Translating by (10, 0, 0) and then turning 90
// degrees about z moves t to (0, 10, 0). Scaling by 2 after translating by (1, 2, 3) doubles t to
// (2, 4, 6).
TEST(Transform, TranslationTurnsAndScalesWithTheMap) {
  Transform t = Identity();
  t.Translate(R(10), R(0), R(0));
  t.RotateZ(R(90));
  EXPECT_NEAR(t.t[0].ToDouble(), 0, 1e-9);
  EXPECT_NEAR(t.t[1].ToDouble(), 10, 1e-9);

  Transform s = Identity();
  s.Translate(R(1), R(2), R(3));
  s.Scale(R(2), R(2), R(2));
  EXPECT_EQ(s.t[0].ToDouble(), 2);
  EXPECT_EQ(s.t[1].ToDouble(), 4);
  EXPECT_EQ(s.t[2].ToDouble(), 6);
}

// Member-function pointers let one loop cover all three axes. A turn of 90 degrees takes y to z
// about x, z to x about y, and x to y about z. The checks allow 1e-11 because of the tiny cosine.
TEST(Transform, RotationDirectionsAreRightHanded) {
  struct Case {
    void (Transform::*rotate)(Real48);
    Vec3 in, expected;
  };
  const Case cases[] = {
      {&Transform::RotateX, {R(0), R(1), R(0)}, {R(0), R(0), R(1)}},
      {&Transform::RotateY, {R(0), R(0), R(1)}, {R(1), R(0), R(0)}},
      {&Transform::RotateZ, {R(1), R(0), R(0)}, {R(0), R(1), R(0)}},
  };
  for (const auto& c : cases) {
    Transform t = Identity();
    (t.*c.rotate)(R(90));
    Vec3 out;
    t.TransformPoint(out, c.in);
    EXPECT_NEAR(out.x.ToDouble(), c.expected.x.ToDouble(), 1e-11);
    EXPECT_NEAR(out.y.ToDouble(), c.expected.y.ToDouble(), 1e-11);
    EXPECT_NEAR(out.z.ToDouble(), c.expected.z.ToDouble(), 1e-11);
  }
}

// Real48 rounding in the sines and cosines means the result matches only within 1e-11, not bit for
// bit.
TEST(Transform, RotateBackIsIdentityUpToRounding) {
  Transform t = Identity();
  t.RotateX(R(30));
  t.RotateX(R(-30));
  ExpectNear(t, Identity(), 1e-11);
}

// ScaleY(3) after a translation by (1, 1, 1) changes only m[4] and t[1]. A later scale by zero
// sends every point to the origin.
TEST(Transform, SingleAxisScalesTouchOneColumn) {
  Transform t = Identity();
  t.Translate(R(1), R(1), R(1));
  t.ScaleY(R(3));
  EXPECT_EQ(t.m[4].ToDouble(), 3);
  EXPECT_EQ(t.t[1].ToDouble(), 3);
  EXPECT_EQ(t.t[0].ToDouble(), 1);
  t.Scale(R(0), R(0), R(0));
  Vec3 out;
  t.TransformPoint(out, Vec3{R(5), R(6), R(7)});
  EXPECT_EQ(out, geo::Origin);
}

// With p as both output and input, TransformPoint must read all of p before writing any of it, so
// the in-place result equals the one written to q.
TEST(Transform, TransformPointInPlace) {
  Transform t = Identity();
  t.RotateZ(R(30));
  t.Translate(R(1), R(2), R(3));
  Vec3 p{R(4), R(5), R(6)}, q;
  t.TransformPoint(q, p);
  t.TransformPoint(p, p);
  EXPECT_EQ(p, q);
}

// a.ComposeWith(b) gives the map that applies a first and then b, and SetProduct(a, b) must yield
// exactly the same bits. The last check passes aa as its own argument, and the result must still
// match SetProduct(a, a).
TEST(Transform, ComposeWithAndSetProduct) {
  Transform a = Identity();
  a.RotateY(R(25));
  a.Translate(R(3), R(-1), R(2));
  a.ScaleX(R(1.5));
  Transform b = Identity();
  b.RotateZ(R(-40));
  b.Translate(R(0.5), R(7), R(-2));

  // Identity leaves a unchanged.
  Transform c = a;
  c.ComposeWith(Identity());
  EXPECT_EQ(c, a);

  // a followed by b maps a point as b(a(p)); SetProduct gives the same bits.
  Transform ab = a;
  ab.ComposeWith(b);
  Transform prod;
  prod.SetProduct(a, b);
  EXPECT_EQ(prod, ab);
  Vec3 p{R(1), R(2), R(3)}, viaA, twice, once;
  a.TransformPoint(viaA, p);
  b.TransformPoint(twice, viaA);
  ab.TransformPoint(once, p);
  EXPECT_NEAR(once.x.ToDouble(), twice.x.ToDouble(), 1e-9);
  EXPECT_NEAR(once.y.ToDouble(), twice.y.ToDouble(), 1e-9);
  EXPECT_NEAR(once.z.ToDouble(), twice.z.ToDouble(), 1e-9);

  // Composing with itself applies it twice.
  Transform aa = a, expected;
  expected.SetProduct(a, a);
  aa.ComposeWith(aa);
  EXPECT_EQ(aa, expected);
}

}  // namespace
