// GIF's LZW compression with a direct dictionary; code widths grow and the dictionary clears
// exactly where giflib's encoder does, so decoders see the stream they expect.
#include "ostra/lzw_codes.h"

#include <algorithm>
#include <cstring>

namespace ostra {

LzwCodes::LzwCodes()
    : next_(static_cast<std::size_t>(kLastCode + 1) << kMaxCodeSize, 0),
      chains_(kLastCode + 1),
      headOf_(kLastCode + 1, 0),
      placeOf_(kLastCode + 1, 0) {}

void LzwCodes::Reset() {
  // Only the entries made since the last reset are cleared: a small image makes few of them.
  for (const std::uint32_t key : made_) next_[key] = 0;
  made_.clear();
  for (int c = 0; c < nextCode_; ++c) chains_[static_cast<std::size_t>(c)].clear();
  for (int c = 0; c < clear_; ++c) {
    chains_[static_cast<std::size_t>(c)].push_back(static_cast<std::uint16_t>(c));
    headOf_[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(c);
    placeOf_[static_cast<std::size_t>(c)] = 0;
  }
  codeSize_ = minCodeSize_ + 1;
  nextCode_ = clear_ + 2;
}

void LzwCodes::Begin(int minCodeSize, const Roots& roots, int runPixel, const Others& others) {
  roots_ = roots;
  others_ = others;
  minCodeSize_ = minCodeSize;
  bytes_.clear();
  bits_ = 0;
  bitCount_ = 0;
  prefix_ = -1;
  way_ = kUndecided;
  runPixel_ = runPixel;
  strings_ = 0;
  refilled_ = false;
  // Reset clears the chains of the codes below nextCode_: the last image's, the only ones in use.
  clear_ = 1 << minCodeSize;
  Reset();
  Emit(clear_);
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

void LzwCodes::Add(const std::uint8_t* pixels, int count, const std::uint8_t* colours, Kept kept) {
  runFrom_ = runTo_ = 0;
  if (colours) {
    pixels_ = pixels;
    colours_ = colours;
    count_ = count;
    if (kept == Kept::kByRun) {
      AddByRun(count);
    } else {
      AddEither(count);
    }
    return;
  }
  int prefix = prefix_;
  int i = 0;
  if (prefix < 0 && count > 0) prefix = roots_[pixels[i++] & 0x0F];
  const int t = runPixel_;
  std::uint16_t* next = next_.data();
  while (i < count) {
    const int pixel = pixels[i];
    if (pixel == t) {
      if (const int longer = AlongRun(prefix, pixels, i, count)) {
        prefix = longer;
        continue;
      }
      // The prefix ends its chain: the string with one more run pixel is new.
    } else if (const int longer = next[static_cast<std::size_t>(prefix) << kMaxCodeSize | pixel]) {
      prefix = longer;
      ++i;
      continue;
    }
    Grow(prefix, pixel);
    prefix = roots_[pixel & 0x0F];
    ++i;
  }
  prefix_ = prefix;
}

void LzwCodes::Grow(int prefix, int pixel) {
  Emit(prefix);
  ++strings_;
  if (nextCode_ >= kLastCode) {
    refilled_ = true;
    Emit(clear_);
    Reset();
    return;
  }
  const auto code = static_cast<std::uint16_t>(nextCode_++);
  const auto key =
      static_cast<std::uint32_t>(prefix) << kMaxCodeSize | static_cast<std::uint32_t>(pixel);
  next_[key] = code;
  made_.push_back(key);
  if (pixel == runPixel_) {
    const std::uint16_t head = headOf_[static_cast<std::size_t>(prefix)];
    headOf_[code] = head;
    placeOf_[code] = static_cast<std::uint16_t>(placeOf_[static_cast<std::size_t>(prefix)] + 1);
    chains_[head].push_back(code);
  } else {
    headOf_[code] = code;
    placeOf_[code] = 0;
    chains_[code].push_back(code);
  }
}

int LzwCodes::AlongRun(int code, const std::uint8_t* pixels, int& i, int count) const {
  // Along the code's chain as far as the run pixels and the chain both go.
  const auto& chain = chains_[headOf_[static_cast<std::size_t>(code)]];
  const int place = placeOf_[static_cast<std::size_t>(code)];
  const int most = std::min(count - i, static_cast<int>(chain.size()) - 1 - place);
  if (most <= 0) return 0;
  if (i < runFrom_ || i >= runTo_) {  // a run not measured yet: where it ends
    const int t = runPixel_;
    const std::uint64_t word = 0x0101010101010101ull * static_cast<std::uint8_t>(t);
    int end = i + 1;
    for (std::uint64_t w; end + 8 <= count && (std::memcpy(&w, pixels + end, 8), w == word);) {
      end += 8;
    }
    while (end < count && pixels[end] == t) ++end;
    runFrom_ = i;
    runTo_ = end;
  }
  const int r = std::min(runTo_ - i, most);
  i += r;
  return chain[static_cast<std::size_t>(place + r)];
}

void LzwCodes::Longest(int code, int i, int budget, Reach& best) const {
  const std::uint8_t* pixels = pixels_;
  const int t = runPixel_;
  for (;;) {
    if (i > best.end) best = {code, i};
    if (i >= count_) return;
    const int pixel = pixels[i];
    int other = others_[colours_[i] & 0x0F];
    if (other == pixel) other = kNone;
    int taken = 0, takenEnd = i + 1;
    if (pixel == t) {
      takenEnd = i;
      taken = AlongRun(code, pixels, takenEnd, count_);
    } else {
      taken = next_[static_cast<std::size_t>(code) << kMaxCodeSize | pixel];
    }
    const int instead =
        other == kNone ? 0 : next_[static_cast<std::size_t>(code) << kMaxCodeSize | other];
    if (instead && taken) {
      if (budget > 1) {  // both ways: the other one with half of what is left
        Longest(instead, i + 1, budget / 2, best);
        budget -= budget / 2;
      }
    } else if (instead) {
      code = instead;
      ++i;
      continue;
    }
    if (!taken) return;
    code = taken;
    i = takenEnd;
  }
}

void LzwCodes::AddEither(int count) {
  // Each string the longest over the pixels' choices; a new string starts with the pixel's own
  // value.
  const std::uint8_t* pixels = pixels_;
  int i = 0;
  int prefix = prefix_;
  if (prefix < 0 && count > 0) prefix = roots_[pixels[i++] & 0x0F];
  while (i < count) {
    Reach best{prefix, i};
    Longest(prefix, i, kSearchBudget, best);
    prefix = best.code;
    i = best.end;
    if (i >= count) break;
    Grow(prefix, pixels[i]);
    prefix = roots_[pixels[i++] & 0x0F];
  }
  prefix_ = prefix;
}

void LzwCodes::AddByRun(int count) {
  const int t = runPixel_;
  int i = 0;
  int prefix = prefix_;
  int way = way_;
  while (i < count) {
    if (prefix >= 0) {
      const RunReach r = AlongRuns(prefix, i, way);
      prefix = r.code;
      i = r.end;
      way = r.way;
      if (i >= count) break;
    }
    // The next string starts with pixel i, a kept one written its run's way.
    if (pixels_[i] != t) {
      way = kUndecided;
    } else if (way == kUndecided) {
      way = RunWay(i);
    }
    const int first = Written(i, way);
    if (prefix >= 0) Grow(prefix, first);
    prefix = roots_[first & 0x0F];
    ++i;
  }
  prefix_ = prefix;
  way_ = way;
}

int LzwCodes::Written(int i, int way) const {
  const int pixel = pixels_[i];
  if (way != kOwn || pixel != runPixel_) return pixel;
  const int own = others_[colours_[i] & 0x0F];
  return own == kNone ? pixel : own;
}

int LzwCodes::RunWay(int i) const {
  const int own = others_[colours_[i] & 0x0F];
  if (own == kNone || own == runPixel_) return kClear;
  const std::uint8_t colour = colours_[i];
  const std::uint64_t kept = 0x0101010101010101ull * static_cast<std::uint8_t>(runPixel_);
  const std::uint64_t same = 0x0101010101010101ull * colour;
  int k = i + 1;
  for (std::uint64_t p, c; k + 8 <= count_; k += 8) {  // eight at a time while all kept and alike
    std::memcpy(&p, pixels_ + k, 8);
    std::memcpy(&c, colours_ + k, 8);
    if (p != kept || c != same) break;
  }
  for (; k < count_ && pixels_[k] == runPixel_; ++k) {
    if (colours_[k] != colour) return kClear;
  }
  return kOwn;
}

LzwCodes::RunReach LzwCodes::AlongRuns(int code, int i, int way) const {
  const std::uint8_t* pixels = pixels_;
  const int t = runPixel_;
  const std::uint16_t* next = next_.data();
  while (i < count_) {
    if (pixels[i] != t) {  // a changed pixel: its own value; the next kept run decides again
      const int longer = next[static_cast<std::size_t>(code) << kMaxCodeSize | pixels[i]];
      if (!longer) break;
      code = longer;
      ++i;
      way = kUndecided;
      continue;
    }
    if (way == kUndecided) way = RunWay(i);
    if (way == kOwn) {
      const int longer = next[static_cast<std::size_t>(code) << kMaxCodeSize | Written(i, way)];
      if (!longer) break;
      code = longer;
      ++i;
      continue;
    }
    const int longer = AlongRun(code, pixels, i, count_);
    if (!longer) break;
    code = longer;
  }
  return {code, i, way};
}

const std::vector<std::uint8_t>& LzwCodes::Finish() {
  if (prefix_ >= 0) {
    Emit(prefix_);
    ++strings_;
  }
  Emit(clear_ + 1);
  if (bitCount_ > 0) bytes_.push_back(static_cast<std::uint8_t>(bits_));
  bits_ = 0;
  bitCount_ = 0;
  return bytes_;
}

std::size_t LzwCodes::PackedSize(int minCodeSize, int strings) {
  // Emit's widths: each string but the last adds an entry after it is written.
  std::size_t bits = 0;
  int width = minCodeSize + 1;
  int next = (1 << minCodeSize) + 2;
  auto emit = [&] {
    bits += static_cast<std::size_t>(width);
    if (next >= (1 << width)) ++width;
  };
  emit();  // the clear code
  for (int k = 0; k < strings; ++k) {
    emit();
    if (k + 1 < strings) ++next;
  }
  emit();  // the end code
  return (bits + 7) / 8;
}

}  // namespace ostra
