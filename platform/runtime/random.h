// Pseudo-random numbers: a deterministic generator with a fixed start, seedable from the clock.
#pragma once

#include <cstdint>

namespace rt {

// A whole number r with 0 <= r < n; 0 when n is 0.
std::uint32_t Random(std::uint32_t n);

// A number in [0, 1) with 32 random bits.
double RandomFraction();

// Back to the fixed start: the same sequence on every run.
void ResetRandom();

// Seeds the generator from the clock.
void Randomize();

}  // namespace rt
