// GIF output: the screen descriptor, the loop, and one changed rectangle per distinct picture.
#include "ostra/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ostra/tool_error.h"
#include "ostra/whole_file.h"
#include "platform/graph/palette.h"

namespace ostra {

namespace {

constexpr int kLongestDelay = 65535;  // the delay field is 16 bits

std::string Why(int error) {
  const char* text = GifErrorString(error);
  return text ? text : "giflib error " + std::to_string(error);
}

}  // namespace

GifWriter::GifWriter(std::FILE* file, const std::string& name, int scale)
    : path_(name),
      scale_(scale),
      file_(file),
      canvas_(static_cast<std::size_t>(kWidth) * graph::Raster::kHeight, 0),
      pending_(canvas_.size(), 0) {
  int error = 0;
  gif_ = EGifOpen(this, &GifWriter::Output, &error);
  if (!gif_) throw ToolError(kExitUnwritable, name + ": cannot write: " + Why(error));
  EGifSetGifVersion(gif_, true);

  GifColorType colours[graph::kColours];
  for (int i = 0; i < graph::kColours; ++i) {
    const std::uint32_t rgb = graph::kPalette[static_cast<std::size_t>(i)];
    colours[i] = {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                  static_cast<GifByteType>(rgb)};
  }
  ColorMapObject* map = GifMakeMapObject(graph::kColours, colours);
  const int described = EGifPutScreenDesc(gif_, graph::Raster::kWidth * scale_,
                                          graph::Raster::kHeight * scale_, 4, 0, map);
  GifFreeMapObject(map);
  Check(described);

  // Loop for ever: the NETSCAPE2.0 application block with a repeat count of 0.
  static const unsigned char kApplication[] = "NETSCAPE2.0";
  static const unsigned char kLoop[] = {1, 0, 0};
  Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
  Check(EGifPutExtensionBlock(gif_, 11, kApplication));
  Check(EGifPutExtensionBlock(gif_, 3, kLoop));
  Check(EGifPutExtensionTrailer(gif_));
}

GifWriter::~GifWriter() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

int GifWriter::Output(GifFileType* gif, const unsigned char* data, int length) {
  auto* self = static_cast<GifWriter*>(gif->UserData);
  const std::size_t wrote = std::fwrite(data, 1, static_cast<std::size_t>(length), self->file_);
  self->bytes_ += static_cast<std::int64_t>(wrote);
  if (wrote < static_cast<std::size_t>(length) && self->writeError_ == 0) {
    self->writeError_ = errno != 0 ? errno : EIO;
  }
  return static_cast<int>(wrote);
}

void GifWriter::Check(int result) {
  if (result == GIF_OK) return;
  if (writeError_ != 0) {
    throw ToolError(kExitUnwritable, path_ + ": cannot write: " + WriteFailure(writeError_));
  }
  const int error = gif_ ? gif_->Error : 0;
  throw ToolError(kExitUnwritable, path_ + ": cannot write: " + Why(error));
}

void GifWriter::Add(const graph::Raster& picture, int hundredths, const graph::DirtyBox& changed) {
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
  if (hasPending_) WritePending();
  const std::size_t n = static_cast<std::size_t>(changed.right - changed.left + 1);
  for (int y = changed.top; y <= changed.bottom; ++y) {
    std::memcpy(PendingRow(y) + changed.left, picture.Row(y) + changed.left, n);
  }
  unwritten_.Add(changed);
  pendingDelay_ = hundredths;
  hasPending_ = true;
}

void GifWriter::WritePending() {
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
    left = top = 0;
    right = kWidth - 1;
    bottom = graph::Raster::kHeight - 1;
  } else if (top < 0) {
    left = top = right = bottom = 0;  // the same picture again (a long delay): one pixel
  }
  int delay = pendingDelay_;
  WriteImage(left, top, right, bottom, std::min(delay, kLongestDelay));
  // Longer than one delay can say: the same pixel again carries the rest.
  for (delay -= kLongestDelay; delay > 0; delay -= kLongestDelay) {
    WriteImage(left, top, left, top, std::min(delay, kLongestDelay));
  }
  const std::size_t n = static_cast<std::size_t>(right - left + 1);
  for (int y = top; y <= bottom; ++y) std::memcpy(CanvasRow(y) + left, PendingRow(y) + left, n);
  unwritten_ = graph::DirtyBox{};
  first_ = false;
  hasPending_ = false;
}

// Unchanged pixels are written in a colour that no changed pixel of the frame has, marked
// transparent: they leave what is shown, and their long runs cost almost nothing to compress.
void GifWriter::WriteImage(int left, int top, int right, int bottom, int delay) {
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  const int scaledWidth = width * scale_;
  frame_.resize(static_cast<std::size_t>(scaledWidth) * static_cast<std::size_t>(height * scale_));

  // A kept pixel is first marked kFree | its colour; it becomes the transparent colour or its
  // own once the frame's changes are counted.
  constexpr std::uint8_t kFree = 0x10;
  constexpr std::uint64_t kFreeWord = 0x0101010101010101ull * kFree;
  unsigned used = 0;  // bit c: some changed pixel has colour c
  long changed = 0;   // pixels that differ from what is shown
  long drawn = 0;     // pixels of the picture in another colour than the background
  unsigned char* out = frame_.data();
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* row = PendingRow(y) + left;
    const std::uint8_t* before = CanvasRow(y) + left;
    unsigned char* line = out;
    int x = 0;
    if (!first_) {
      // Eight pixels at a time while nothing changed.
      for (; x + 8 <= width; x += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, row + x, 8);
        std::memcpy(&b, before + x, 8);
        if (a == b) {
          // Colours are below 16: adding 0x7F sets a byte's top bit exactly when it is not 0.
          const std::uint64_t tops = ((a + 0x7F7F7F7F7F7F7F7Full) & 0x8080808080808080ull) >> 7;
          drawn += static_cast<long>((tops * 0x0101010101010101ull) >> 56);
          a |= kFreeWord;
          std::memcpy(line + x, &a, 8);
          continue;
        }
        for (int i = x; i < x + 8; ++i) {
          const bool kept = row[i] == before[i];
          line[i] = kept ? static_cast<unsigned char>(kFree | row[i]) : row[i];
          drawn += row[i] != 0;
          if (!kept) {
            used |= 1u << row[i];
            ++changed;
          }
        }
      }
    }
    for (; x < width; ++x) {
      const bool kept = !first_ && row[x] == before[x];
      line[x] = kept ? static_cast<unsigned char>(kFree | row[x]) : row[x];
      drawn += row[x] != 0;
      if (!kept) {
        used |= 1u << row[x];
        ++changed;
      }
    }
    if (scale_ > 1) {
      for (int i = width - 1; i >= 0; --i) std::fill_n(line + i * scale_, scale_, line[i]);
      for (int r = 1; r < scale_; ++r) std::memcpy(line + r * scaledWidth, line, scaledWidth);
    }
    out += static_cast<std::size_t>(scaledWidth) * static_cast<std::size_t>(scale_);
  }
  // Transparency pays when fewer pixels changed than the picture has drawn: a box turning by a
  // little changes nearly all its pixels twice (erased and drawn), and is shorter as it is.
  int transparent = NO_TRANSPARENT_COLOR;
  for (int c = 0; c < graph::kColours && !first_ && changed < drawn; ++c) {
    if (!(used & (1u << c))) {
      transparent = c;
      break;
    }
  }
  // Eight pixels at a time: a marked byte becomes the transparent colour, or loses its mark.
  const std::uint64_t into = transparent == NO_TRANSPARENT_COLOR
                                 ? 0
                                 : 0x0101010101010101ull * static_cast<std::uint8_t>(transparent);
  const bool keepColour = transparent == NO_TRANSPARENT_COLOR;
  std::size_t i = 0;
  for (; i + 8 <= frame_.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, frame_.data() + i, 8);
    const std::uint64_t marked = ((w & kFreeWord) >> 4) * 0xFF;  // 0xFF in each marked byte
    w = keepColour ? (w & ~kFreeWord) : ((w & ~marked) | (into & marked));
    std::memcpy(frame_.data() + i, &w, 8);
  }
  for (; i < frame_.size(); ++i) {
    unsigned char& p = frame_[i];
    if (p >= kFree) p = keepColour ? p & 0x0F : static_cast<unsigned char>(transparent);
  }

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay;
  control.TransparentColor = transparent;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension));
  Check(EGifPutImageDesc(gif_, left * scale_, top * scale_, scaledWidth, height * scale_, false,
                         nullptr));

  // Without transparency the background's runs are the ones to take in one step.
  lzw_.Begin(transparent == NO_TRANSPARENT_COLOR ? 0 : transparent);
  lzw_.Add(frame_.data(), static_cast<int>(frame_.size()));
  // The codes in sub-blocks of at most 255 bytes, each led by its length.
  const std::vector<std::uint8_t>& codes = lzw_.Finish();
  unsigned char block[256];
  for (std::size_t at = 0; at < codes.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
    block[0] = static_cast<unsigned char>(n);
    std::memcpy(block + 1, codes.data() + at, n);
    Check(at == 0 ? EGifPutCode(gif_, LzwCodes::kMinCodeSize, block)
                  : EGifPutCodeNext(gif_, block));
  }
  Check(EGifPutCodeNext(gif_, nullptr));
  ++frames_;
}

void GifWriter::Finish() {
  if (hasPending_) WritePending();
  int error = 0;
  GifFileType* gif = gif_;
  gif_ = nullptr;
  if (EGifCloseFile(gif, &error) != GIF_OK) {
    if (writeError_ != 0) {
      throw ToolError(kExitUnwritable, path_ + ": cannot write: " + WriteFailure(writeError_));
    }
    throw ToolError(kExitUnwritable, path_ + ": cannot write: " + Why(error));
  }
  file_ = nullptr;
}

}  // namespace ostra
