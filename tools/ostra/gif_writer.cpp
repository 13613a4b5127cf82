// GIF output: the screen descriptor, the loop, and one changed rectangle per distinct picture.
#include "tools/ostra/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/graph/palette.h"
#include "tools/ostra/tool_error.h"

namespace ostra {

namespace {

// A 64 KiB stdio buffer, set on the file in the constructor, so that giflib's many small writes
// through Output are collected before they reach the file.
constexpr int kLongestDelay = 65535;  // the delay field is 16 bits
constexpr int kFileBuffer = 1 << 16;

// The bounding box of the pixels where a and b differ; false when they are equal.
bool Changed(const graph::Raster& a, const graph::Raster& b, int& left, int& top, int& right,
             int& bottom) {
  // The rows are scanned top to bottom and rows that memcmp finds equal are skipped, so top stays
  // -1 until the first differing row. bottom is written only for differing rows and so is
  // meaningful only when the result is true. left starts at the width so that std::min can lower
  // it.
  constexpr int w = graph::Raster::kWidth;
  top = -1;
  left = w;
  right = -1;
  for (int y = 0; y < graph::Raster::kHeight; ++y) {
    const std::uint8_t* ra = a.Row(y);
    const std::uint8_t* rb = b.Row(y);
    if (std::memcmp(ra, rb, w) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    // memcmp has already found a differing byte in this row, so both scans stop inside it. For
    // example, rows that differ only at x 3 and x 7 give x0 = 3 and x1 = 7.
    int x0 = 0;
    while (ra[x0] == rb[x0]) ++x0;
    int x1 = w - 1;
    while (ra[x1] == rb[x1]) --x1;
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  return top >= 0;
}

// Uses giflib's message for the code, or the bare number when giflib has no text for it.
std::string Why(int error) {
  const char* text = GifErrorString(error);
  return text ? text : "giflib error " + std::to_string(error);
}

}  // namespace

// Opens the file and hands giflib this object as user data, with Output as its write callback.
// Writes the screen descriptor at the raster size times scale_, with the palette as the global
// colour map, followed by the loop block. Any failure throws ToolError with kExitUnwritable.
GifWriter::GifWriter(const std::string& path, int scale) : path_(path), scale_(scale) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    throw ToolError(kExitUnwritable, path + ": cannot write: " + std::strerror(errno));
  }
  std::setvbuf(file_, nullptr, _IOFBF, kFileBuffer);
  int error = 0;
  gif_ = EGifOpen(this, &GifWriter::Output, &error);
  if (!gif_) throw ToolError(kExitUnwritable, path + ": cannot write: " + Why(error));
  // Selects GIF89, which the graphics control and application extensions written later need.
  EGifSetGifVersion(gif_, true);

  GifColorType colours[graph::kColours];
  for (int i = 0; i < graph::kColours; ++i) {
    // Palette entries are 0xRRGGBB, and each cast keeps the low byte after the shift; 0x00AA55
    // becomes red 0, green 0xAA, blue 0x55.
    const std::uint32_t rgb = graph::kPalette[static_cast<std::size_t>(i)];
    colours[i] = {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                  static_cast<GifByteType>(rgb)};
  }
  ColorMapObject* map = GifMakeMapObject(graph::kColours, colours);
  const int described = EGifPutScreenDesc(gif_, graph::Raster::kWidth * scale_,
                                          graph::Raster::kHeight * scale_, 4, 0, map);
  // The map is freed before Check, so it is released even when the descriptor call failed.
  GifFreeMapObject(map);
  Check(described);

  // Loop for ever: the NETSCAPE2.0 application block with a repeat count of 0.
  static const unsigned char kApplication[] = "NETSCAPE2.0";
  static const unsigned char kLoop[] = {1, 0, 0};
  Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
  // Writes 11 bytes because the array also holds the string's terminating NUL.
  Check(EGifPutExtensionBlock(gif_, 11, kApplication));
  Check(EGifPutExtensionBlock(gif_, 3, kLoop));
  Check(EGifPutExtensionTrailer(gif_));
  // One output row, already widened by scale_, reused for every line that WriteImage writes.
  line_.resize(static_cast<std::size_t>(graph::Raster::kWidth * scale_));
}

// Closes only what Finish did not already take; Finish nulls both pointers. Errors are ignored
// here, so Finish is where they get reported.
GifWriter::~GifWriter() {
  if (gif_) EGifCloseFile(gif_, nullptr);
  if (file_) std::fclose(file_);
}

// giflib's write callback. It finds the writer through the UserData that EGifOpen stored and
// counts the bytes actually written in bytes_. A short count returned here lets giflib see the
// write as failed.
int GifWriter::Output(GifFileType* gif, const unsigned char* data, int length) {
  auto* self = static_cast<GifWriter*>(gif->UserData);
  const std::size_t wrote = std::fwrite(data, 1, static_cast<std::size_t>(length), self->file_);
  self->bytes_ += static_cast<std::int64_t>(wrote);
  return static_cast<int>(wrote);
}

void GifWriter::Check(int result) {
  if (result == GIF_OK) return;
  // After Finish has nulled gif_ there is no handle to read an error from, so 0 is reported.
  const int error = gif_ ? gif_->Error : 0;
  throw ToolError(kExitUnwritable, path_ + ": cannot write: " + Why(error));
}

// Holds the latest picture back so that equal pictures that follow only lengthen its delay. Three
// equal pictures of 4 hundredths become one frame of 12.
void GifWriter::Add(const graph::Raster& picture, int hundredths) {
  if (hasPending_ && picture == pending_) {
    pendingDelay_ += hundredths;
    return;
  }
  if (hasPending_) WritePending();
  pending_ = picture;
  pendingDelay_ = hundredths;
  hasPending_ = true;
}

// The first frame covers the whole raster. Later frames cover only the bounding box of the change
// against canvas_, which mirrors what a decoder is showing, because no frame is disposed.
void GifWriter::WritePending() {
  int left = 0, top = 0, right = graph::Raster::kWidth - 1, bottom = graph::Raster::kHeight - 1;
  if (!first_ && !Changed(canvas_, pending_, left, top, right, bottom)) {
    left = top = right = bottom = 0;  // cannot happen for distinct pictures; one pixel is enough
  }
  int delay = pendingDelay_;
  WriteImage(left, top, right, bottom, std::min(delay, kLongestDelay), pending_);
  // Longer than one delay can say: the same pixel again carries the rest.
  for (delay -= kLongestDelay; delay > 0; delay -= kLongestDelay) {
    WriteImage(left, top, left, top, std::min(delay, kLongestDelay), pending_);
  }
  // canvas_ is updated only after writing, so the next comparison is against what the viewer now
  // shows.
  canvas_ = pending_;
  first_ = false;
  hasPending_ = false;
}

void GifWriter::WriteImage(int left, int top, int right, int bottom, int delay,
                           const graph::Raster& from) {
  GraphicsControlBlock control{};
  // Each rectangle stays on screen and the next one draws over it. With no transparent colour, a
  // rectangle replaces all the pixels it covers.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension));

  const int width = right - left + 1;
  const int height = bottom - top + 1;
  Check(EGifPutImageDesc(gif_, left * scale_, top * scale_, width * scale_, height * scale_, false,
                         nullptr));
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* row = from.Row(y) + left;
    unsigned char* out = line_.data();
    if (scale_ == 1) {
      std::memcpy(out, row, static_cast<std::size_t>(width));
    } else {
      // Each source pixel is repeated scale_ times and the row is written scale_ times, so every
      // pixel becomes a scale_ x scale_ block. With scale 2 and width 3, a 6-byte line goes out
      // twice.
      for (int x = 0; x < width; ++x) out = std::fill_n(out, scale_, row[x]);
    }
    for (int r = 0; r < scale_; ++r) Check(EGifPutLine(gif_, line_.data(), width * scale_));
  }
  // Counts every image, including the single-pixel frames that carry leftover delay.
  ++frames_;
}

// Writes the last pending picture, then closes giflib and the file. Both pointers are nulled
// before closing, so the destructor never closes them a second time even when this throws.
void GifWriter::Finish() {
  if (hasPending_) WritePending();
  int error = 0;
  GifFileType* gif = gif_;
  gif_ = nullptr;
  if (EGifCloseFile(gif, &error) != GIF_OK) {
    throw ToolError(kExitUnwritable, path_ + ": cannot write: " + Why(error));
  }
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) {
    throw ToolError(kExitUnwritable, path_ + ": cannot write: " + std::strerror(errno));
  }
}

}  // namespace ostra
