// GIF's LZW compression for 16-colour pixels, code for code what giflib's encoder writes, but
// with a dictionary indexed directly by (prefix code, pixel) instead of giflib's hash table (the
// hash lookups were most of the time a GIF took), and runs of one chosen pixel (a frame's
// transparent colour) taken in one step along the dictionary's chain of that pixel's runs.
// giflib still writes everything around the codes.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class LzwCodes {
 public:
  static constexpr int kMinCodeSize = 4;  // 16 colours

  LzwCodes();
  // Starts an image: a clear code, an empty dictionary. Runs of runPixel (0..15) are taken in
  // one step; the codes are the same either way.
  void Begin(int runPixel = -1);
  // The next pixels of the image, colour numbers 0..15, row after row.
  void Add(const std::uint8_t* pixels, int count);
  // Ends the image; the packed codes, to be cut into sub-blocks.
  const std::vector<std::uint8_t>& Finish();

 private:
  static constexpr int kClear = 1 << kMinCodeSize;
  static constexpr int kEnd = kClear + 1;
  static constexpr int kFirstFree = kClear + 2;
  static constexpr int kLastCode = 4095;

  void Emit(int code);
  void Reset();

  std::vector<std::uint16_t> next_;  // (code << 4 | pixel) -> the longer code, 0 for none
  std::vector<std::uint32_t> made_;  // the entries of next_ set since the last reset
  std::vector<std::uint8_t> bytes_;
  std::uint32_t bits_ = 0;  // pending bits, lowest first
  int bitCount_ = 0;
  int codeSize_ = kMinCodeSize + 1;
  int nextCode_ = kFirstFree;
  int prefix_ = -1;
  int runPixel_ = 0;
  // chains_[h]: the codes of h's string followed by 0, 1, 2, ... run pixels; headOf_ and
  // placeOf_ say where each code stands.
  std::vector<std::vector<std::uint16_t>> chains_;
  std::vector<std::uint16_t> headOf_, placeOf_;
};

}  // namespace ostra
