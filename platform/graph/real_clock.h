// Real clock: the monotonic wall time that pacing measures the virtual clock against.
#pragma once

#include "platform/graph/virtual_clock.h"

namespace graph {

// The monotonic real time in nanoseconds.
Nanos RealNow();

}  // namespace graph
