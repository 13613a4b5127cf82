// IoResult: what a file read or write reports, 0 for success; one type for every file of the
// system. A positive code is a system or run-time library error number, a negative one a failure
// found in a file's records.
#pragma once

#include <cstdint>

namespace rt {

using IoResult = std::int16_t;

inline constexpr IoResult kIoOk = 0;

// The record tables' files report the run-time library's codes.
inline constexpr IoResult kIoFileNotFound = 2;
inline constexpr IoResult kIoPathNotFound = 3;
inline constexpr IoResult kIoAccessDenied = 5;
inline constexpr IoResult kIoReadError = 100;  // also: a record cut short at the end of the file
inline constexpr IoResult kIoWriteError = 101;

// The object files keep the system's error number (2 no such file, 13 access denied, 21 a
// directory, 28 disk full, ...); failures found in their records carry these:
inline constexpr IoResult kIoReadPastEnd = -1;    // a record was missing or cut short
inline constexpr IoResult kIoBadCount = -2;       // a point or edge count outside 0 .. 255
inline constexpr IoResult kIoBadEdge = -3;        // an edge end outside 1 .. the point count
inline constexpr IoResult kIoBadChildCount = -4;  // a child count outside 0 .. 15
inline constexpr IoResult kIoUnknown = -5;        // the system failed without a number

}  // namespace rt
