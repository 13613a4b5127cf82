// Transform: an affine map from model to world points, p' = p x M + t, built incrementally.
//
// Every operation acts after the transform built so far, in world axes about the world origin.
// The grouping of each sum is fixed so that results agree to the last bit.
#pragma once

#include <array>

#include "lib3d/geometry/vec3.h"
#include "numeric/real48.h"

namespace geo {

struct Transform {
  // m[0..2], m[3..5], m[6..8]: the images of the model x, y and z axes (fields m0 .. m8).
  std::array<Real48, 9> m;
  // The translation tx, ty, tz, added after the matrix.
  std::array<Real48, 3> t;

  void InitIdentity();
  void InitCopy(const Transform& source);

  void Translate(Real48 dx, Real48 dy, Real48 dz);
  void TranslateX(Real48 d);
  void TranslateY(Real48 d);
  void TranslateZ(Real48 d);
  void Scale(Real48 sx, Real48 sy, Real48 sz);
  void ScaleX(Real48 s);
  void ScaleY(Real48 s);
  void ScaleZ(Real48 s);
  // Right-handed rotations by degrees: y to z about X, z to x about Y, x to y about Z.
  void RotateX(Real48 degrees);
  void RotateY(Real48 degrees);
  void RotateZ(Real48 degrees);

  // out = in mapped through this; in is read whole first, so both may be the same Vec3.
  void TransformPoint(Vec3& out, const Vec3& in) const;
  // this := this followed by b; b may be this.
  void ComposeWith(const Transform& b);
  // this := a followed by b, written column by column; this must be neither a nor b.
  void SetProduct(const Transform& a, const Transform& b);

  friend bool operator==(const Transform&, const Transform&) = default;
};

}  // namespace geo
