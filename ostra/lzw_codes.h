// GIF's LZW compression for pixels of up to 16 colours, code for code what giflib's encoder writes,
// but with a dictionary indexed directly by (prefix code, pixel) instead of giflib's hash table
// (the hash lookups were most of the time a GIF took), and runs of one chosen pixel (a frame's
// transparent colour) taken in one step along the dictionary's chain of that pixel's runs.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class LzwCodes {
 public:
  static constexpr int kMaxCodeSize = 4;  // 16 colours

  LzwCodes();
  // Starts an image whose pixels are below 1 << minCodeSize (2 to 4): a clear code, an empty
  // dictionary. Runs of runPixel are taken in one step; the codes are the same either way.
  void Begin(int minCodeSize = kMaxCodeSize, int runPixel = -1);
  // The next pixels of the image, row after row.
  void Add(const std::uint8_t* pixels, int count);
  // Ends the image; the packed codes, to be cut into sub-blocks.
  const std::vector<std::uint8_t>& Finish();

  // After Finish: the string codes written (the clear and end codes not counted), and whether the
  // dictionary filled up and was cleared on the way.
  int Strings() const { return strings_; }
  bool Refilled() const { return refilled_; }
  // The packed bytes of `strings` string codes at another minimum code size, for an image whose
  // dictionary never filled: the strings are the same at every size, only the widths differ.
  static std::size_t PackedSize(int minCodeSize, int strings);

 private:
  static constexpr int kLastCode = 4095;

  void Emit(int code);
  void Reset();

  std::vector<std::uint16_t> next_;  // (code << 4 | pixel) -> the longer code, 0 for none
  std::vector<std::uint32_t> made_;  // the entries of next_ set since the last reset
  std::vector<std::uint8_t> bytes_;
  std::uint32_t bits_ = 0;  // pending bits, lowest first
  int bitCount_ = 0;
  int minCodeSize_ = kMaxCodeSize;
  int clear_ = 1 << kMaxCodeSize;  // the clear code; the end code follows it
  int codeSize_ = kMaxCodeSize + 1;
  int nextCode_ = clear_ + 2;
  int prefix_ = -1;
  int runPixel_ = 0;
  int strings_ = 0;
  bool refilled_ = false;
  // chains_[h]: the codes of h's string followed by 0, 1, 2, ... run pixels; headOf_ and
  // placeOf_ say where each code stands.
  std::vector<std::vector<std::uint16_t>> chains_;
  std::vector<std::uint16_t> headOf_, placeOf_;
};

}  // namespace ostra
