// GIF encoding with no threads and no files: pictures in, the bytes of a looping GIF89a out, in
// the screen's 16 colours exactly. GifFramer decides the frames one after another (only the
// rectangle that changed; a repeated picture lengthens the delay); EncodeGifFrame turns one frame
// into its bytes independently of every other, so frames can be encoded anywhere, in any order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ostra/lzw_codes.h"
#include "platform/graph/dirty_box.h"
#include "platform/graph/palette.h"
#include "platform/graph/raster.h"

namespace ostra {

// Each screen colour's number in the GIF's own table.
using ColourOrder = std::array<std::uint8_t, graph::kColours>;

// One image of the GIF and everything needed to encode it.
struct GifFrame {
  ColourOrder order{};                           // the GIF's table
  int left = 0, top = 0, width = 0, height = 0;  // pixels of the GIF's picture, before scaling
  int delay = 0;                                 // hundredths of a second, at most 65535
  bool opaque = false;                           // the first image: nothing shown before it
  std::vector<std::uint8_t> pixels;              // the new picture in the rectangle, row after row
  std::vector<std::uint8_t> shown;               // what was shown there before (empty when opaque)
  // Of the pixels that change: their colours and number; and how many pixels are not background.
  unsigned changedColours = 0;
  std::size_t changed = 0, drawn = 0;
};

class GifFramer {
 public:
  // The GIF shows the screen's rectangle `crop` (the whole screen by default).
  explicit GifFramer(int scale, const graph::DirtyBox& crop = graph::DirtyBox::Whole());

  // The signature, the picture's size, the GIF's colour table and the loop for ever, for the
  // frames so far. The table holds numbers 0 to `highest` (the most any frame's bytes use, its
  // transparent entry included). The first pictures' colours come first, most pixels first, and
  // each later colour takes the next number, so frames that use few colours have small codes and
  // a GIF of four colours has a table of four. A later colour changes only numbers no earlier
  // frame uses, so the header written last is right for every frame.
  std::vector<std::uint8_t> Header(int highest) const;
  // The next picture, shown for `hundredths`; it differs from the picture added before it at most
  // within `changed`. Frames that became final are appended to `ready`.
  void Add(const graph::Raster& picture, int hundredths, const graph::DirtyBox& changed,
           std::vector<GifFrame>& ready);
  // The last picture's frames.
  void Finish(std::vector<GifFrame>& ready);
  static std::vector<std::uint8_t> Trailer() { return {0x3B}; }

  int scale() const { return scale_; }
  int Frames() const { return frames_; }  // distinct pictures so far

 private:
  void Flush(std::vector<GifFrame>& ready);
  std::uint8_t* CanvasRow(int y) { return &canvas_[static_cast<std::size_t>(y) * kWidth]; }
  std::uint8_t* PendingRow(int y) { return &pending_[static_cast<std::size_t>(y) * kWidth]; }
  GifFrame Cut(int left, int top, int right, int bottom, int delay, bool opaque);
  // Decides the order from the held frames' colours and releases them to ready.
  void Order(std::vector<GifFrame>& ready);
  // A frame cut after the order was decided: a colour no frame had before takes the lowest number
  // no frame has used, so earlier frames' bytes stay valid.
  void Admit(GifFrame& frame);

  static constexpr int kWidth = graph::Raster::kWidth;
  int scale_;
  graph::DirtyBox crop_;
  int frames_ = 0;
  std::vector<std::uint8_t> canvas_;   // what a viewer shows after the frames so far
  std::vector<std::uint8_t> pending_;  // the picture waiting for its whole delay
  graph::DirtyBox unwritten_;          // where pending_ can differ from canvas_
  int pendingDelay_ = 0;
  bool hasPending_ = false;
  bool first_ = true;
  static constexpr int kOrderingFrames = 16;  // frames held to decide the order
  bool ordered_ = false;
  unsigned seen_ = 0;  // the colours of the frames so far
  ColourOrder order_{};
  std::array<long, graph::kColours> counts_{};
  std::vector<GifFrame> held_;
};

// Appends the frame's bytes (its control block, descriptor, colour table if any and compressed
// pixels) to out: of the ways to write it (unchanged pixels transparent or in their colours, the
// screen's colour table or the frame's own smallest one), the shortest. lzw is working space.
// Returns the highest number of the GIF's table the bytes use (-1 for none).
int EncodeGifFrame(const GifFrame& frame, int scale, LzwCodes& lzw, std::vector<std::uint8_t>& out);

// A whole GIF in memory, frame after frame on the calling thread.
class GifEncoder {
 public:
  explicit GifEncoder(int scale, const graph::DirtyBox& crop = graph::DirtyBox::Whole())
      : framer_(scale, crop) {}
  void Add(const graph::Raster& picture, int hundredths, const graph::DirtyBox& changed);
  // The complete file.
  const std::vector<std::uint8_t>& Finish();
  int Frames() const { return framer_.Frames(); }

 private:
  void EncodeReady();

  GifFramer framer_;
  std::vector<std::uint8_t> bytes_;  // the frames; the header goes before them at the end
  std::vector<GifFrame> ready_;
  LzwCodes lzw_;
  int highest_ = -1;
};

}  // namespace ostra
