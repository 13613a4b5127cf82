// GIF's LZW compression with a direct dictionary; code widths grow and the dictionary clears
// exactly where giflib's encoder does, so decoders see the stream they expect.
#include "tools/ostra/lzw_codes.h"

#include <algorithm>
#include <cstring>

namespace ostra {

LzwCodes::LzwCodes() : next_(static_cast<std::size_t>(kLastCode + 1) << kMinCodeSize, 0) {}

void LzwCodes::Reset() {
  std::fill(next_.begin(), next_.end(), 0);
  codeSize_ = kMinCodeSize + 1;
  nextCode_ = kFirstFree;
  runCodes_.assign(1, 0);
  if (runPixel_ >= 0) runCodes_.push_back(static_cast<std::uint16_t>(runPixel_));
}

void LzwCodes::Begin(int runPixel) {
  bytes_.clear();
  bits_ = 0;
  bitCount_ = 0;
  prefix_ = -1;
  prefixRun_ = 0;
  runPixel_ = runPixel;
  Reset();
  Emit(kClear);
}

void LzwCodes::Emit(int code) {
  bits_ |= static_cast<std::uint32_t>(code) << bitCount_;
  bitCount_ += codeSize_;
  while (bitCount_ >= 8) {
    bytes_.push_back(static_cast<std::uint8_t>(bits_));
    bits_ >>= 8;
    bitCount_ -= 8;
  }
  if (nextCode_ >= (1 << codeSize_) && code <= kLastCode) ++codeSize_;
}

void LzwCodes::Add(const std::uint8_t* pixels, int count) {
  int prefix = prefix_;
  int run = prefixRun_;
  int i = 0;
  if (prefix < 0 && count > 0) {
    prefix = pixels[i++];
    run = prefix == runPixel_ ? 1 : 0;
  }
  const int t = runPixel_;
  std::uint16_t* next = next_.data();
  while (i < count) {
    int pixel = pixels[i];
    if (run > 0 && pixel == t) {
      // Follow the chain of runs as far as the pixels and the dictionary both go.
      const int longest = static_cast<int>(runCodes_.size()) - 1;
      const int most = std::min(count - i, longest - run);
      int r = 1;
      const std::uint64_t word = 0x0101010101010101ull * static_cast<std::uint8_t>(t);
      for (std::uint64_t w; r + 8 <= most && (std::memcpy(&w, pixels + i + r, 8), w == word);)
        r += 8;
      while (r < most && pixels[i + r] == t) ++r;
      if (run + r <= longest) {
        run += r;
        prefix = runCodes_[static_cast<std::size_t>(run)];
        i += r;
        if (run < longest || i >= count || pixels[i] != t) continue;
      }
      // The prefix is the longest run the dictionary holds and another runPixel follows.
      pixel = t;
    }
    const std::size_t key = static_cast<std::size_t>(prefix) << kMinCodeSize | pixel;
    if (const int longer = next[key]) {
      prefix = longer;
      run = 0;
      ++i;
      continue;
    }
    Emit(prefix);
    if (nextCode_ >= kLastCode) {
      Emit(kClear);
      Reset();
    } else {
      if (run > 0 && pixel == t && run == static_cast<int>(runCodes_.size()) - 1) {
        runCodes_.push_back(static_cast<std::uint16_t>(nextCode_));
      }
      next[key] = static_cast<std::uint16_t>(nextCode_++);
    }
    prefix = pixel;
    run = pixel == t ? 1 : 0;
    ++i;
  }
  prefix_ = prefix;
  prefixRun_ = run;
}

const std::vector<std::uint8_t>& LzwCodes::Finish() {
  if (prefix_ >= 0) Emit(prefix_);
  Emit(kEnd);
  if (bitCount_ > 0) bytes_.push_back(static_cast<std::uint8_t>(bits_));
  bits_ = 0;
  bitCount_ = 0;
  return bytes_;
}

}  // namespace ostra
