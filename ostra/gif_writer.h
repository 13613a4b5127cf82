// GIF output: an animated, looping GIF89a in the screen's 16 colours exactly, written with giflib
// (the compressed codes come from LzwCodes). Each frame holds only the rectangle that changed
// since the frame before it, and a picture that repeats the one before only lengthens its delay.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ostra/lzw_codes.h"
#include "platform/graph/dirty_box.h"
#include "platform/graph/raster.h"

struct GifFileType;

namespace ostra {

class GifWriter {
 public:
  // Writes to file (WholeFile's stream, committed by the caller after Finish), every pixel as a
  // scale x scale square; name is the final file's, for messages. ToolError when the file cannot
  // be written.
  GifWriter(std::FILE* file, const std::string& name, int scale);
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  ~GifWriter();

  // The next picture, shown for `hundredths` hundredths of a second; it differs from the picture
  // added before it at most within `changed`.
  void Add(const graph::Raster& picture, int hundredths, const graph::DirtyBox& changed);
  // Writes the last picture and the trailer; the caller commits the file.
  void Finish();

  std::int64_t Bytes() const { return bytes_; }
  int Frames() const { return frames_; }

 private:
  static int Output(GifFileType* gif, const unsigned char* data, int length);
  void WritePending();
  void WriteImage(int left, int top, int right, int bottom, int delay);
  std::uint8_t* CanvasRow(int y) { return &canvas_[static_cast<std::size_t>(y) * kWidth]; }
  std::uint8_t* PendingRow(int y) { return &pending_[static_cast<std::size_t>(y) * kWidth]; }
  void Check(int result);

  std::string path_;
  int scale_;
  std::FILE* file_ = nullptr;
  GifFileType* gif_ = nullptr;
  std::int64_t bytes_ = 0;
  int writeError_ = 0;  // the system's reason for the first short write
  int frames_ = 0;
  static constexpr int kWidth = graph::Raster::kWidth;
  std::vector<std::uint8_t> canvas_;   // what a viewer shows after the frames written so far
  std::vector<std::uint8_t> pending_;  // the picture waiting for its whole delay
  graph::DirtyBox unwritten_;          // where pending_ can differ from canvas_
  int pendingDelay_ = 0;
  bool hasPending_ = false;
  bool first_ = true;
  std::vector<unsigned char> frame_;  // the image being written, scaled
  LzwCodes lzw_;
};

}  // namespace ostra
