// GIF encoding: the blocks of the file, which rectangle each picture needs, and the shortest way
// to write each rectangle.
#include "ostra/gif_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "ostra/crop.h"
#include "platform/graph/palette.h"

namespace ostra {

namespace {

constexpr int kLongestDelay = 65535;  // the delay field is 16 bits

void Put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutColour(std::vector<std::uint8_t>& out, int colour) {
  const std::uint32_t rgb = graph::kPalette[static_cast<std::size_t>(colour)];
  out.push_back(static_cast<std::uint8_t>(rgb >> 16));
  out.push_back(static_cast<std::uint8_t>(rgb >> 8));
  out.push_back(static_cast<std::uint8_t>(rgb));
}

// The bits of a colour table (or of pixel values) that holds `count` entries: 1 to 4.
int BitsFor(int count) {
  int bits = 1;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// One way to write a frame: which pixels are transparent, and how colours are numbered.
struct Way {
  bool transparent = false;
  int transparentIndex = 0;   // as written
  int screenTransparent = 0;  // the screen colour that stands for transparent before coding
  bool local = false;         // the frame's own colour table, of 1 << tableBits entries
  int tableBits = 0;
  int codeSize = 4;
  int highest = -1;  // of the screen's table's numbers the frame uses
  std::array<std::uint8_t, graph::kColours> index{};     // colour -> the number written
  std::array<std::uint8_t, graph::kColours> colourOf{};  // and back, for a local table
};

int Highest(unsigned colours) {
  return colours ? 31 - std::countl_zero(colours) : 0;
}

// The GIF's table: colours numbered in its order; the code size holds the highest number used.
// Transparent: the lowest number no colour of `colours` has.
Way GlobalWay(unsigned colours, bool transparent, const ColourOrder& order) {
  Way w;
  unsigned numbers = 0;
  for (int c = 0; c < graph::kColours; ++c) {
    const std::uint8_t n = order[static_cast<std::size_t>(c)];
    w.index[static_cast<std::size_t>(c)] = n;
    if (colours & (1u << c)) numbers |= 1u << n;
  }
  if (transparent) {
    w.transparent = true;
    w.transparentIndex = std::countr_one(numbers);
    numbers |= 1u << w.transparentIndex;
    for (int c = 0; c < graph::kColours; ++c) {
      if (order[static_cast<std::size_t>(c)] == w.transparentIndex) w.screenTransparent = c;
    }
  }
  w.highest = Highest(numbers);
  w.codeSize = std::max(2, BitsFor(w.highest + 1));
  return w;
}

// The frame's own table: its colours numbered in order, the transparent entry after them.
Way LocalWay(unsigned colours, bool transparent) {
  Way w;
  w.transparent = transparent;
  w.local = true;
  int n = 0;
  for (int c = 0; c < graph::kColours; ++c) {
    if (colours & (1u << c)) {
      w.index[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(n);
      w.colourOf[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(c);
      ++n;
    }
  }
  if (transparent) w.transparentIndex = n++;
  w.tableBits = BitsFor(n);
  w.codeSize = std::max(2, w.tableBits);
  return w;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kTops = 0x8080808080808080ull;

// 0x01 in each byte of w that is not 0 (bytes below 0x80).
std::uint64_t NonZero(std::uint64_t w) {
  return ((w + 0x7F7F7F7F7F7F7F7Full) & kTops) >> 7;
}

// The frame's changed pixels: their colours and number, and its pixels that are drawn.
void Survey(GifFrame& frame) {
  const std::size_t count = frame.pixels.size();
  const std::uint8_t* pixels = frame.pixels.data();
  const std::uint8_t* shown = frame.opaque ? nullptr : frame.shown.data();
  unsigned changedColours = 0;
  std::size_t changed = 0, drawn = 0;
  std::size_t i = 0;
  if (shown) {
    for (; i + 8 <= count; i += 8) {
      std::uint64_t a, b;
      std::memcpy(&a, pixels + i, 8);
      std::memcpy(&b, shown + i, 8);
      drawn += static_cast<std::size_t>((NonZero(a) * kOnes) >> 56);
      if (a == b) continue;
      for (std::size_t k = i; k < i + 8; ++k) {
        if (pixels[k] != shown[k]) {
          changedColours |= 1u << (pixels[k] & 0x0F);
          ++changed;
        }
      }
    }
  }
  for (; i < count; ++i) {
    drawn += pixels[i] != 0;
    if (!shown || pixels[i] != shown[i]) {
      changedColours |= 1u << (pixels[i] & 0x0F);
      ++changed;
    }
  }

  frame.changedColours = changedColours;
  frame.changed = changed;
  frame.drawn = drawn;
}

}  // namespace

GifFramer::GifFramer(int scale, const graph::DirtyBox& crop)
    : scale_(scale),
      crop_(ShownPart(crop)),
      canvas_(static_cast<std::size_t>(kWidth) * graph::Raster::kHeight, 0),
      pending_(canvas_.size(), 0) {}

std::vector<std::uint8_t> GifFramer::Header(int highest) const {
  const int tableBits = BitsFor(std::max(highest, 0) + 1);
  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(out, (crop_.right - crop_.left + 1) * scale_);
  Put16(out, (crop_.bottom - crop_.top + 1) * scale_);
  // The screen's table, 4 bits of colour resolution.
  out.push_back(static_cast<std::uint8_t>(0xB0 | (tableBits - 1)));
  out.push_back(order_[0] < 1 << tableBits ? order_[0] : 0);  // background colour
  out.push_back(0);                                           // no aspect ratio
  std::array<int, graph::kColours> colourOf{};
  for (int c = 0; c < graph::kColours; ++c) colourOf[order_[static_cast<std::size_t>(c)]] = c;
  for (int n = 0; n < 1 << tableBits; ++n) PutColour(out, colourOf[static_cast<std::size_t>(n)]);
  // Loop for ever: the NETSCAPE2.0 application block with a repeat count of 0.
  static constexpr std::uint8_t kLoop[] = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                           'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
  out.insert(out.end(), std::begin(kLoop), std::end(kLoop));
  return out;
}

void GifFramer::Order(std::vector<GifFrame>& ready) {
  // Colours the first pictures lack: the light ones before the dark.
  static constexpr std::array<int, graph::kColours> kLater = {15, 14, 13, 12, 11, 10, 9, 7,
                                                              8,  6,  5,  4,  3,  2,  1, 0};
  std::array<int, graph::kColours> ranked = kLater;
  std::stable_sort(ranked.begin(), ranked.end(), [&](int a, int b) {
    return counts_[static_cast<std::size_t>(a)] > counts_[static_cast<std::size_t>(b)];
  });
  for (int n = 0; n < graph::kColours; ++n) {
    order_[static_cast<std::size_t>(ranked[static_cast<std::size_t>(n)])] =
        static_cast<std::uint8_t>(n);
  }
  for (int c = 0; c < graph::kColours; ++c) {
    if (counts_[static_cast<std::size_t>(c)] > 0) seen_ |= 1u << c;
  }
  ordered_ = true;
  for (GifFrame& f : held_) {
    f.order = order_;
    ready.push_back(std::move(f));
  }
  held_.clear();
}

void GifFramer::Admit(GifFrame& frame) {
  // Only a changed pixel can bring a new colour.
  for (unsigned fresh = frame.changedColours & ~seen_; fresh; fresh &= fresh - 1) {
    // The seen colours hold the numbers below their count: the new one takes the next.
    const int c = std::countr_zero(fresh);
    const auto next = static_cast<std::uint8_t>(std::popcount(seen_));
    for (auto& n : order_) {
      if (n == next) n = order_[static_cast<std::size_t>(c)];
    }
    order_[static_cast<std::size_t>(c)] = next;
    seen_ |= 1u << c;
  }
  frame.order = order_;
}

void GifFramer::Add(const graph::Raster& picture, int hundredths,
                    const graph::DirtyBox& screenChanged, std::vector<GifFrame>& ready) {
  const graph::DirtyBox changed = Clip(screenChanged, crop_);
  auto differs = [&] {
    if (changed.Empty()) return false;
    const std::size_t n = static_cast<std::size_t>(changed.right - changed.left + 1);
    for (int y = changed.top; y <= changed.bottom; ++y) {
      if (std::memcmp(picture.Row(y) + changed.left, PendingRow(y) + changed.left, n) != 0) {
        return true;
      }
    }
    return false;
  };
  if (hasPending_ && !differs()) {
    pendingDelay_ += hundredths;
    return;
  }
  if (hasPending_) Flush(ready);
  if (!changed.Empty()) {
    const std::size_t n = static_cast<std::size_t>(changed.right - changed.left + 1);
    for (int y = changed.top; y <= changed.bottom; ++y) {
      std::memcpy(PendingRow(y) + changed.left, picture.Row(y) + changed.left, n);
    }
  }
  unwritten_.Add(changed);
  pendingDelay_ = hundredths;
  hasPending_ = true;
}

void GifFramer::Finish(std::vector<GifFrame>& ready) {
  if (hasPending_) Flush(ready);
  if (!ordered_) Order(ready);
}

GifFrame GifFramer::Cut(int left, int top, int right, int bottom, int delay, bool opaque) {
  GifFrame f;
  f.order = order_;
  f.left = left - crop_.left;
  f.top = top - crop_.top;
  f.width = right - left + 1;
  f.height = bottom - top + 1;
  f.delay = delay;
  f.opaque = opaque;
  const auto w = static_cast<std::size_t>(f.width);
  f.pixels.resize(w * static_cast<std::size_t>(f.height));
  if (!opaque) f.shown.resize(f.pixels.size());
  for (int y = top; y <= bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y - top) * w;
    std::memcpy(f.pixels.data() + at, PendingRow(y) + left, w);
    if (!opaque) std::memcpy(f.shown.data() + at, CanvasRow(y) + left, w);
  }
  Survey(f);
  return f;
}

void GifFramer::Flush(std::vector<GifFrame>& ready) {
  // The smallest rectangle around the pixels that differ from what is shown.
  int left = kWidth, top = -1, right = -1, bottom = 0;
  const graph::DirtyBox& d = unwritten_;
  for (int y = d.top; y <= d.bottom && !d.Empty(); ++y) {
    const std::uint8_t* a = PendingRow(y);
    const std::uint8_t* b = CanvasRow(y);
    int x0 = d.left, x1 = d.right;
    if (std::memcmp(a + x0, b + x0, static_cast<std::size_t>(x1 - x0 + 1)) == 0) continue;
    for (std::uint64_t u, v; x0 + 8 <= x1;) {  // eight at a time from the left
      std::memcpy(&u, a + x0, 8);
      std::memcpy(&v, b + x0, 8);
      if (u != v) break;
      x0 += 8;
    }
    while (a[x0] == b[x0]) ++x0;
    for (std::uint64_t u, v; x1 - 8 >= x0;) {  // and from the right
      std::memcpy(&u, a + x1 - 7, 8);
      std::memcpy(&v, b + x1 - 7, 8);
      if (u != v) break;
      x1 -= 8;
    }
    while (a[x1] == b[x1]) --x1;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  if (first_) {
    left = crop_.left;
    top = crop_.top;
    right = crop_.right;
    bottom = crop_.bottom;
  } else if (top < 0) {
    left = right = crop_.left;  // the same picture again (a long delay): one pixel
    top = bottom = crop_.top;
  }
  int delay = pendingDelay_;
  // The first pictures wait until their colours have decided the GIF's order.
  std::vector<GifFrame>& to = ordered_ ? ready : held_;
  to.push_back(Cut(left, top, right, bottom, std::min(delay, kLongestDelay), first_));
  if (!ordered_) {
    for (const std::uint8_t p : to.back().pixels) ++counts_[p & 0x0F];
  } else {
    Admit(to.back());
  }
  const std::size_t n = static_cast<std::size_t>(right - left + 1);
  for (int y = top; y <= bottom; ++y) std::memcpy(CanvasRow(y) + left, PendingRow(y) + left, n);
  // Longer than one delay can say: the same pixel again carries the rest.
  for (delay -= kLongestDelay; delay > 0; delay -= kLongestDelay) {
    to.push_back(Cut(left, top, left, top, std::min(delay, kLongestDelay), false));
  }
  unwritten_ = graph::DirtyBox{};
  first_ = false;
  hasPending_ = false;
  ++frames_;
  if (!ordered_ && frames_ >= kOrderingFrames) Order(ready);
}

namespace {

// Pixels as written, in screen colours (the coder numbers them through the table in use): kept
// pixels as the colour that stands for transparency. n pixels from pixels/shown into line.
void WriteTransparentRow(const std::uint8_t* pixels, const std::uint8_t* shown, int n, const Way& w,
                         std::uint8_t* line) {
  int x = 0;
  const std::uint64_t t = kOnes * static_cast<std::uint8_t>(w.screenTransparent);
  for (; x + 8 <= n; x += 8) {
    std::uint64_t a, b;
    std::memcpy(&a, pixels + x, 8);
    std::memcpy(&b, shown + x, 8);
    const std::uint64_t changed = NonZero(a ^ b) * 0xFF;
    const std::uint64_t v = (a & changed) | (t & ~changed);
    std::memcpy(line + x, &v, 8);
  }
  for (; x < n; ++x) {
    line[x] = pixels[x] == shown[x] ? static_cast<std::uint8_t>(w.screenTransparent) : pixels[x];
  }
}

}  // namespace

int EncodeGifFrame(const GifFrame& frame, int scale, LzwCodes& lzw,
                   std::vector<std::uint8_t>& out) {
  const std::size_t count = frame.pixels.size();
  const std::uint8_t* pixels = frame.pixels.data();
  const std::uint8_t* shown = frame.opaque ? nullptr : frame.shown.data();

  const unsigned changedColours = frame.changedColours;
  const std::size_t changed = frame.changed, drawn = frame.drawn;

  // The two ways to number the colours for a choice of transparency: the screen's table, and the
  // frame's own with only its colours.
  unsigned all = 0;  // the colours of every pixel, when needed
  auto waysFor = [&](bool transparent, Way& global, Way& local) {
    if (transparent) {
      global = GlobalWay(changedColours, true, frame.order);
      local = LocalWay(changedColours, true);
      local.screenTransparent = global.screenTransparent;
      return;
    }
    if (all == 0) {
      all = changedColours;
      // Eight pixels at a time, each new eight looked at one by one (most repeat: background).
      std::size_t k = 0;
      for (std::uint64_t last = ~0ull, eight; shown && k + 8 <= count; k += 8) {
        std::memcpy(&eight, pixels + k, 8);
        if (eight == last) continue;
        last = eight;
        for (int b = 0; b < 8; ++b) all |= 1u << ((eight >> (8 * b)) & 0x0F);
      }
      for (; shown && k < count; ++k) all |= 1u << (pixels[k] & 0x0F);
    }
    global = GlobalWay(all, false, frame.order);
    local = LocalWay(all, false);
  };

  const auto width = static_cast<std::size_t>(frame.width);
  const std::size_t scaledWidth = width * static_cast<std::size_t>(scale);
  std::vector<std::uint8_t> stream, colours;
  // Pixels scale x scale: each row's pixels widened in place, the row repeated.
  auto widen = [&](std::uint8_t* line) {
    for (int x = frame.width - 1; x >= 0; --x) std::fill_n(line + x * scale, scale, line[x]);
    for (int r = 1; r < scale; ++r) {
      std::memcpy(line + static_cast<std::size_t>(r) * scaledWidth, line, scaledWidth);
    }
  };
  const std::size_t scaledCount =
      count * static_cast<std::size_t>(scale) * static_cast<std::size_t>(scale);
  auto encode = [&](const Way& w, LzwCodes::Kept how) {
    const std::uint8_t* data = pixels;
    if (w.transparent || scale > 1) {
      stream.resize(scaledCount);
      std::uint8_t* line = stream.data();
      for (int y = 0; y < frame.height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * width;
        if (w.transparent) {
          WriteTransparentRow(pixels + at, shown + at, frame.width, w, line);
        } else {
          std::memcpy(line, pixels + at, width);
        }
        if (scale > 1) widen(line);
        line += scaledWidth * static_cast<std::size_t>(scale);
      }
      data = stream.data();
    }
    // A kept pixel whose colour the frame's table holds may be written in that colour instead of
    // the transparent one, where that makes the string longer.
    const std::uint8_t* kept = nullptr;
    LzwCodes::Others others = LzwCodes::NoOthers();
    if (w.transparent) {
      for (int c = 0; c < graph::kColours; ++c) {
        if (changedColours & (1u << c))
          others[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
      }
      kept = pixels;
      if (scale > 1) {
        colours.resize(scaledCount);
        std::uint8_t* line = colours.data();
        for (int y = 0; y < frame.height; ++y) {
          std::memcpy(line, pixels + static_cast<std::size_t>(y) * width, width);
          widen(line);
          line += scaledWidth * static_cast<std::size_t>(scale);
        }
        kept = colours.data();
      }
    }
    // Runs of the transparent pixel, or of the background, are taken in one step.
    LzwCodes::Roots roots = w.index;
    if (w.transparent) {
      roots[static_cast<std::size_t>(w.screenTransparent)] =
          static_cast<std::uint8_t>(w.transparentIndex);
    }
    lzw.Begin(w.codeSize, roots, w.transparent ? w.screenTransparent : 0, others);
    lzw.Add(data, static_cast<int>(scaledCount), kept, how);
    return &lzw.Finish();
  };
  auto total = [](std::size_t codes, const Way& w) {
    return codes + (codes + 254) / 255 + (w.local ? 3u << w.tableBits : 0u);
  };

  // The frame's own table only where its smaller code size saves more than the table costs. The
  // strings are the same at every code size, so one encoding tells what the other would take.
  std::vector<std::uint8_t> best;
  Way w;
  std::size_t bestSize = 0;
  auto tryWays = [&](bool transparent, LzwCodes::Kept how) {
    Way global, local;
    waysFor(transparent, global, local);
    const Way* chosen = &global;
    const std::vector<std::uint8_t>* codes = nullptr;  // the coder's, until taken
    if (local.codeSize < global.codeSize) {
      codes = encode(local, how);
      chosen = &local;
      if (!lzw.Refilled() && total(LzwCodes::PackedSize(global.codeSize, lzw.Strings()), global) <
                                 total(codes->size(), local)) {
        codes = nullptr;
        chosen = &global;
      }
    }
    if (!codes) codes = encode(global, how);
    if (best.empty() || total(codes->size(), *chosen) < bestSize) {
      bestSize = total(codes->size(), *chosen);
      w = *chosen;
      lzw.TakeBytes(best);
    }
  };
  // Transparency pays when fewer pixels changed than the picture has drawn: a box turning by a
  // little changes nearly all its pixels twice (erased and drawn), and is shorter as it is. It
  // needs a colour no changed pixel has. Near the balance both are tried.
  const bool canBeTransparent =
      shown && changed < count && changedColours != (1u << graph::kColours) - 1;
  const bool transparent = canBeTransparent && changed < drawn;
  tryWays(transparent, LzwCodes::Kept::kEither);
  if (canBeTransparent && 2 * changed > drawn && changed < 2 * drawn) {
    tryWays(!transparent, LzwCodes::Kept::kEither);
    // Where the pixels as they are won, kept runs written one way each may still beat them.
    if (!w.transparent) tryWays(true, LzwCodes::Kept::kByRun);
  }

  // The graphic control block: the delay, nothing disposed, the transparent entry if any.
  out.insert(out.end(),
             {0x21, 0xF9, 4, static_cast<std::uint8_t>(1 << 2 | (w.transparent ? 1 : 0))});
  Put16(out, frame.delay);
  out.push_back(static_cast<std::uint8_t>(w.transparent ? w.transparentIndex : 0));
  out.push_back(0);
  // The image descriptor and the frame's own colour table.
  out.push_back(0x2C);
  Put16(out, frame.left * scale);
  Put16(out, frame.top * scale);
  Put16(out, frame.width * scale);
  Put16(out, frame.height * scale);
  out.push_back(static_cast<std::uint8_t>(w.local ? 0x80 | (w.tableBits - 1) : 0));
  if (w.local) {
    for (int i = 0; i < (1 << w.tableBits); ++i)
      PutColour(out, w.colourOf[static_cast<std::size_t>(i)]);
  }
  // The codes in sub-blocks of at most 255 bytes, each led by its length.
  out.push_back(static_cast<std::uint8_t>(w.codeSize));
  for (std::size_t at = 0; at < best.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, best.size() - at);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), best.begin() + static_cast<std::ptrdiff_t>(at),
               best.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  out.push_back(0);
  return w.local ? -1 : w.highest;
}

void GifEncoder::EncodeReady() {
  for (const GifFrame& f : ready_) {
    highest_ = std::max(highest_, EncodeGifFrame(f, framer_.scale(), lzw_, bytes_));
  }
  ready_.clear();
}

void GifEncoder::Add(const graph::Raster& picture, int hundredths, const graph::DirtyBox& changed) {
  framer_.Add(picture, hundredths, changed, ready_);
  EncodeReady();
}

const std::vector<std::uint8_t>& GifEncoder::Finish() {
  framer_.Finish(ready_);
  EncodeReady();
  const std::vector<std::uint8_t> header = framer_.Header(highest_);
  bytes_.insert(bytes_.begin(), header.begin(), header.end());
  const std::vector<std::uint8_t> trailer = GifFramer::Trailer();
  bytes_.insert(bytes_.end(), trailer.begin(), trailer.end());
  return bytes_;
}

}  // namespace ostra
