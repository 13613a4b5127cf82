// IoResult: what a file operation of the object library reports, 0 for success.
#pragma once

#include <cstdint>

namespace obj {

using IoResult = std::int16_t;

inline constexpr IoResult kIoOk = 0;

// A failure the system reports keeps the system's error number (2 no such file, 13 access
// denied, 21 a directory, 28 disk full, ...). Failures found in the records carry these:
inline constexpr IoResult kIoReadPastEnd = -1;    // a record was missing or cut short
inline constexpr IoResult kIoBadCount = -2;       // a point or edge count outside 0 .. 255
inline constexpr IoResult kIoBadEdge = -3;        // an edge end outside 1 .. the point count
inline constexpr IoResult kIoBadChildCount = -4;  // a child count outside 0 .. 15
inline constexpr IoResult kIoUnknown = -5;        // the system failed without a number

}  // namespace obj
