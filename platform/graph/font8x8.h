// The 8 x 8 bitmap font for text on the screen: printable ASCII, and a box for everything else.
#pragma once

#include <array>
#include <cstdint>

namespace graph {

inline constexpr int kGlyphSize = 8;

// One glyph: 8 rows from the top, bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, kGlyphSize>;

// The glyph of a byte of text: characters 32..126 have their own, all others an empty box.
const Glyph& GlyphOf(unsigned char c);

}  // namespace graph
