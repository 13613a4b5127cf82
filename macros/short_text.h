// ShortText: a text field of fixed capacity (a length byte and N character places), as the
// table records and table names hold them. Assignment cuts a longer text to N characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kt {

template <std::size_t N>
struct ShortText {
  static_assert(N <= 255, "the length is one byte");
  static constexpr std::size_t kCapacity = N;

  std::uint8_t Length = 0;
  std::array<char, N> Chars{};  // places after Length are kept as they are, never read as text

  // Takes the first N characters of s; the places after the new length are cleared.
  void Assign(std::string_view s) {
    const std::size_t n = s.size() < N ? s.size() : N;
    Length = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < N; ++i) Chars[i] = i < n ? s[i] : '\0';
  }

  // A length byte above N (only a foreign record file can hold one) reads as N.
  std::string_view View() const { return {Chars.data(), Length < N ? Length : N}; }

  friend bool operator==(const ShortText&, const ShortText&) = default;
};

// Byte order of two texts: characters as unsigned values; a proper prefix sorts first.
// Result -1, 0 or 1.
inline int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace kt
