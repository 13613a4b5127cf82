// Option bounds: every number an option takes is checked against readable limits before anything
// runs, so that no value (nan, inf, 1e-300, 1e12) can hang a run or silently drop a bound.
#pragma once

#include <CLI/CLI.hpp>

namespace ostra::commands {

// The longest run render and check accept, in virtual seconds (--max-seconds).
inline constexpr double kMaxSecondsCeiling = 3600;
// The slowest and the fastest --speed.
inline constexpr double kSlowestSpeed = 0.01;
inline constexpr double kFastestSpeed = 100;

// A check that the value is a finite number from lo to hi; the message names both.
CLI::Validator Within(double lo, double hi);

}  // namespace ostra::commands
