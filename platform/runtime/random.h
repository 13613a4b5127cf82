// Pseudo-random numbers: one program's deterministic generator, with a fixed start, seedable
// from the clock.
#pragma once

#include <cstdint>

namespace rt {

class RandomNumbers {
 public:
  // A whole number r with 0 <= r < n; 0 when n is 0.
  std::uint32_t Random(std::uint32_t n);

  // A number in [0, 1) with 32 random bits.
  double RandomFraction();

  // Seeds the generator from the clock.
  void Randomize();

 private:
  std::uint32_t Next();

  // The fixed start: the same sequence in every program that does not randomize.
  std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

}  // namespace rt
