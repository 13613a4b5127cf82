// Real48: the 6-byte real number of all geometry, script values and object files.
//
// Bytes: exponent biased by 129 (0 means zero), 39-bit fraction, sign bit; 40 significant bits.
// The value is held in a double that is always exactly a Real48 value; every operation rounds
// its exact result to 40 bits, halves away from zero, and fails as the run-time library does:
// 200 division by zero, 205 overflow, 207 invalid operation.
#pragma once

#include <array>
#include <compare>
#include <cstdint>

namespace num {

class Real48 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real48() = default;
  // Exact: every 32-bit integer is a Real48.
  constexpr explicit Real48(std::int32_t i) : v_(i) {}
  // Nearest Real48 (halves away from zero); beyond the range: error 205; below it: zero.
  explicit Real48(double d) : v_(Fit(d)) {}
  static Real48 FromLongDouble(long double d);

  // Any six bytes are a value: exponent byte 0 reads as zero.
  static Real48 FromBytes(const Bytes& b);
  static Real48 FromBytes(const std::uint8_t* b);
  Bytes ToBytes() const;

  double ToDouble() const { return v_; }
  bool IsZero() const { return v_ == 0; }

  // Flips the sign of a non-zero value only; zero stays six zero bytes.
  Real48 operator-() const;
  friend Real48 operator+(Real48 a, Real48 b);
  friend Real48 operator-(Real48 a, Real48 b);
  friend Real48 operator*(Real48 a, Real48 b);
  friend Real48 operator/(Real48 a, Real48 b);
  Real48& operator+=(Real48 b) { return *this = *this + b; }
  Real48& operator-=(Real48 b) { return *this = *this - b; }
  Real48& operator*=(Real48 b) { return *this = *this * b; }
  Real48& operator/=(Real48 b) { return *this = *this / b; }

  friend bool operator==(Real48 a, Real48 b) { return a.v_ == b.v_; }
  friend std::partial_ordering operator<=>(Real48 a, Real48 b) { return a.v_ <=> b.v_; }

  // Largest and smallest magnitudes.
  static Real48 Max();
  static Real48 MinPositive();

 private:
  struct Raw {};
  constexpr Real48(double v, Raw) : v_(v) {}
  static double Fit(double d);

  double v_ = 0;
};

// Nearest integer, halves away from zero; outside the 32-bit range: error 207.
std::int32_t Round(Real48 x);
// Integer part towards zero; outside the 32-bit range: error 207.
std::int32_t Trunc(Real48 x);
// The low 16 bits of Round / Trunc, as stored into a 16-bit integer.
std::int16_t Round16(Real48 x);
std::int16_t Trunc16(Real48 x);

Real48 Abs(Real48 x);
Real48 Sqr(Real48 x);     // x * x; too large: 205
Real48 Sqrt(Real48 x);    // x < 0: 207
Real48 Sin(Real48 x);     // radians
Real48 Cos(Real48 x);     // radians
Real48 ArcTan(Real48 x);  // radians in [-pi/2, pi/2]
Real48 Ln(Real48 x);      // x <= 0: 207
Real48 Exp(Real48 x);     // |x| >= 128 ln 2: 205
Real48 Int(Real48 x);     // integer part, as a Real48
Real48 Frac(Real48 x);    // x - Int(x)

// The run-time's pi: bytes 82 21 A2 DA 0F 49.
Real48 Pi();

}  // namespace num
