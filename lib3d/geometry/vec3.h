// Vec3, ScreenPoint and Origin: the point types of the 3D library.
#pragma once

#include <cstdint>

#include "numeric/real48.h"

namespace geo {

// Geometry is built of the scripts' number type.
using num::Real48;

// A point or a displacement in model or world units.
struct Vec3 {
  Real48 x, y, z;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// A projected point in pixels: origin top left, y downwards.
struct ScreenPoint {
  std::int16_t x = 0, y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// (0, 0, 0): every new object's centre.
inline const Vec3 Origin{};

}  // namespace geo
