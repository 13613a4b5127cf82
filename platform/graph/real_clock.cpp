// Real clock: the steady clock in nanoseconds.
#include "platform/graph/real_clock.h"

#include <chrono>

namespace graph {

Nanos RealNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace graph
