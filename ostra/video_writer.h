// Video output: H.264 in MP4 or VP9 in WebM through FFmpeg's libraries, one frame per sample at
// a constant rate. Without those libraries at build time, opening a video says it is not built in.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/graph/dirty_box.h"
#include "platform/graph/raster.h"

namespace ostra {

enum class VideoFormat { kMp4, kWebm };

struct VideoOptions {
  int fps = 30;
  int scale = 1;
  int crf = -1;           // quality, lower is better (H.264 0 to 51, VP9 0 to 63); -1: default
  bool lossless = false;  // VP9 lossless in RGB (WebM only): the colours exactly
  int threads = 1;        // the encoder's threads
  graph::DirtyBox crop = graph::DirtyBox::Whole();  // the screen's rectangle the video shows
};

// Whether this build can write video.
bool VideoBuiltIn();

// The default quality: crisp one-pixel lines at a size well under the GIF's.
int DefaultCrf(VideoFormat format);

class VideoWriter {
 public:
  // Writes to file (WholeFile's stream, committed by the caller after Finish); reports name the
  // file as `name`. ToolError when the file cannot be written, the options do not fit the
  // format, or video is not built in.
  VideoWriter(std::FILE* file, const std::string& name, VideoFormat format,
              const VideoOptions& options);
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;
  ~VideoWriter();

  // The next frame.
  void Add(const graph::Raster& picture);
  // Drains the encoder and writes the index; the caller commits the file.
  void Finish();

  std::int64_t Bytes() const;
  long Frames() const { return frames_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  long frames_ = 0;
};

}  // namespace ostra
