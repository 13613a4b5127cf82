// Table records: the two fixed record shapes and their key order under a key depth.
#pragma once

#include <cstdint>

#include "macros/short_text.h"

namespace kt {

// The key word of every record a table stores and every key it looks for.
inline constexpr std::int16_t kStoredKeyWord = 32767;

using RecordName = ShortText<30>;

// A ParamTable record, keyed by (KeyWord, Name, Word1).
struct ParamRecord {
  std::int16_t KeyWord = 0;
  RecordName Name;
  std::int16_t Word1 = 0;
  std::uint16_t Word2 = 0;
  std::uint16_t Word3 = 0;

  friend bool operator==(const ParamRecord&, const ParamRecord&) = default;
};

// A MacroTable record, keyed by (KeyWord, Name). Code is a 32-bit code reference: low word the
// offset, high word the segment; its owner decides what it refers to.
struct MacroRecord {
  std::int16_t KeyWord = 0;
  RecordName Name;
  std::int16_t Word1 = 0;
  std::uint16_t Word2 = 0;
  std::uint16_t Word3 = 0;
  std::uint32_t Code = 0;

  friend bool operator==(const MacroRecord&, const MacroRecord&) = default;
};

namespace detail {
inline int CompareSigned(std::int16_t a, std::int16_t b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace detail

// Key order: key word (signed), then name (bytes, prefix first), then -- ParamRecord only --
// Word1 (signed). depth limits the parts looked at: <= 1 the key word only, 2 adds the name,
// >= 3 all. Result -1, 0 or 1.
inline int CompareKeys(const ParamRecord& a, const ParamRecord& b, std::uint8_t depth) {
  if (int c = detail::CompareSigned(a.KeyWord, b.KeyWord); c != 0 || depth <= 1) return c;
  if (int c = CompareText(a.Name.View(), b.Name.View()); c != 0 || depth == 2) return c;
  return detail::CompareSigned(a.Word1, b.Word1);
}

inline int CompareKeys(const MacroRecord& a, const MacroRecord& b, std::uint8_t depth) {
  if (int c = detail::CompareSigned(a.KeyWord, b.KeyWord); c != 0 || depth <= 1) return c;
  return CompareText(a.Name.View(), b.Name.View());
}

}  // namespace kt
