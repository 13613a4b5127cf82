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
  // Starts an image: a clear code, an empty dictionary. Runs of runPixel (-1: none) are taken
  // in one step; the codes are the same either way.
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
  std::vector<std::uint8_t> bytes_;
  std::uint32_t bits_ = 0;  // pending bits, lowest first
  int bitCount_ = 0;
  int codeSize_ = kMinCodeSize + 1;
  int nextCode_ = kFirstFree;
  int prefix_ = -1;
  int runPixel_ = -1;
  // runCodes_[k]: the code of k runPixels in a row, for every such string in the dictionary.
  std::vector<std::uint16_t> runCodes_;
  int prefixRun_ = 0;  // the prefix is runCodes_[prefixRun_]; 0 when it is not a pure run
};

}  // namespace ostra
