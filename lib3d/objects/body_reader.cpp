// Body reader: range checks made on the Real48 value, before any conversion to an integer.
#include "lib3d/objects/body_reader.h"

namespace obj {

namespace {

using num::Real48;

// Reads one record whole; the stream's mark decides, so a stream failed earlier stops here too.
bool ReadWhole(ObjectFile& f, Real48& v) {
  f.Read(v);
  return !f.Failed();
}

// Truncation toward zero lands in lo .. hi exactly when lo - 1 < v < hi + 1 (lo >= 1) or
// -1 < v < hi + 1 (lo = 0).
bool TruncatesInto(Real48 v, int lo, int hi) {
  Real48 below = lo > 0 ? Real48(lo) : Real48(lo - 1);
  bool aboveLow = lo > 0 ? v >= below : v > below;
  return aboveLow && v < Real48(hi + 1);
}

bool Fail(ObjectFile& f, IoResult code) {
  f.Fail(code);
  return false;
}

}  // namespace

// item-count = record ; truncated, 0 .. 255
bool ReadItemCount(ObjectFile& f, std::int16_t& count) {
  Real48 v;
  if (!ReadWhole(f, v)) return false;
  if (!TruncatesInto(v, 0, kMaxItems)) return Fail(f, kIoBadCount);
  count = num::Trunc16(v);
  return true;
}

// point-number = record ; truncated, 1 .. point-count
bool ReadPointNumber(ObjectFile& f, int pointCount, std::int16_t& n) {
  Real48 v;
  if (!ReadWhole(f, v)) return false;
  if (!TruncatesInto(v, 1, pointCount)) return Fail(f, kIoBadEdge);
  n = num::Trunc16(v);
  return true;
}

// child-count = record ; rounded, at most 15 (v < 15.5, since halves round away from zero); a
// negative count (v <= -0.5) reads no children
bool ReadChildCount(ObjectFile& f, std::int16_t& count) {
  Real48 v;
  if (!ReadWhole(f, v)) return false;
  if (!(v < Real48(kMaxChildren + 0.5))) return Fail(f, kIoBadChildCount);
  count = v > Real48(-0.5) ? num::Round16(v) : std::int16_t{0};
  return true;
}

// coordinate = record
bool ReadCoordinate(ObjectFile& f, Real48& value) {
  return ReadWhole(f, value);
}

}  // namespace obj
