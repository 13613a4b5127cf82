// Big naturals: just enough unsigned multi-word arithmetic to convert decimal text exactly.
#pragma once

#include <cstdint>
#include <vector>

namespace expr {

class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(std::uint32_t v);

  // this := this * m + a
  void MulAdd(std::uint32_t m, std::uint32_t a);
  void ShiftLeft(int bits);
  // this := this - b; b must not be greater.
  void Subtract(const BigNatural& b);

  bool IsZero() const { return words_.empty(); }
  // Number of significant bits; 0 for zero.
  int BitLength() const;

  friend int Compare(const BigNatural& a, const BigNatural& b);  // -1, 0, 1

 private:
  void Trim();
  std::vector<std::uint32_t> words_;  // least significant first, no leading zero words
};

}  // namespace expr
