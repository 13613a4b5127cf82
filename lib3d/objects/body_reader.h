// Body reader: the counts and point numbers of object and compound files, each read whole and
// accepted only when the object can hold it.
#pragma once

#include <cstdint>

#include "lib3d/objects/object_file.h"

namespace obj {

// Largest point and edge counts of an object body, and the most children of a compound file.
inline constexpr int kMaxItems = 255;
inline constexpr int kMaxChildren = 15;

// Each reader returns false when the stream is (or becomes) marked failed: after a short record
// with kIoReadPastEnd or the system's code, after a value out of range with the code named.
// No value is converted before it is known to be whole and in range.

// count := record truncated toward zero, 0 .. kMaxItems; else kIoBadCount.
bool ReadItemCount(ObjectFile& f, std::int16_t& count);
// n := record truncated toward zero, 1 .. pointCount; else kIoBadEdge.
bool ReadPointNumber(ObjectFile& f, int pointCount, std::int16_t& n);
// count := record rounded (halves away from zero), 0 .. kMaxChildren; else kIoBadChildCount.
bool ReadChildCount(ObjectFile& f, std::int16_t& count);
// A coordinate: any whole record.
bool ReadCoordinate(ObjectFile& f, num::Real48& value);

}  // namespace obj
