// Pseudo-random numbers: a 64-bit state stepped by a Weyl sequence and mixed to 32 bits.
#include "platform/runtime/random.h"

#include <chrono>

namespace rt {

std::uint32_t RandomNumbers::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<std::uint32_t>(z >> 32);
}

std::uint32_t RandomNumbers::Random(std::uint32_t n) {
  if (n == 0) return 0;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * n) >> 32);
}

double RandomNumbers::RandomFraction() {
  return Next() / 4294967296.0;
}

void RandomNumbers::Randomize() {
  state_ = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace rt
