// The 16-colour palette: colour numbers 0..15 as 0xRRGGBB, and how any colour number maps onto it.
#pragma once

#include <array>
#include <cstdint>

namespace graph {

inline constexpr int kColours = 16;

// Black, blue, green, cyan, red, magenta, brown, light grey, dark grey, light blue, light green,
// light cyan, light red, light magenta, yellow, white.
inline constexpr std::array<std::uint32_t, kColours> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The colour a number draws with: its low 4 bits, as 16-colour hardware keeps only 4 planes.
inline constexpr std::uint8_t Ink(int colour) {
  return static_cast<std::uint8_t>(colour & 0x0F);
}

}  // namespace graph
