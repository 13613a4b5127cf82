// Video output: H.264 in MP4 or VP9 in WebM through FFmpeg's libraries, one frame per sample at
// a constant rate. The encoder lives in the video module (libostra_video.so), which OpenVideo loads
// at the first video: FFmpeg's libraries pull in over a hundred more, and loading them took most
// of a short GIF render's time. Without them at build time, opening a video says it is not built
// in.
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
#ifdef OSTRA_HAVE_VIDEO
inline constexpr bool kVideoBuiltIn = true;
#else
inline constexpr bool kVideoBuiltIn = false;
#endif

// The default quality: crisp one-pixel lines at a size well under the GIF's. Measured on the
// examples: the worst frame stays near 30 dB PSNR (colours.m3d, big filled areas); wireframes stay
// far above.
inline int DefaultCrf(VideoFormat format) {
  return format == VideoFormat::kMp4 ? 28 : 40;
}

// What rendering hands its frames to.
class VideoSink {
 public:
  virtual ~VideoSink() = default;
  // The next frame.
  virtual void Add(const graph::Raster& picture) = 0;
  // Drains the encoder and writes the index; the caller commits the file.
  virtual void Finish() = 0;
  virtual std::int64_t Bytes() const = 0;
};

// Writes to file (WholeFile's stream, committed by the caller after Finish); reports name the
// file as `name`. ToolError when the file cannot be written, the options do not fit the format,
// video is not built in or its module cannot be loaded.
std::unique_ptr<VideoSink> OpenVideo(std::FILE* file, const std::string& name, VideoFormat format,
                                     const VideoOptions& options);

// The encoder itself, inside the video module.
class VideoWriter final : public VideoSink {
 public:
  VideoWriter(std::FILE* file, const std::string& name, VideoFormat format,
              const VideoOptions& options);
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;
  ~VideoWriter() override;

  void Add(const graph::Raster& picture) override;
  void Finish() override;
  std::int64_t Bytes() const override;
  long Frames() const { return frames_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  long frames_ = 0;
};

}  // namespace ostra

// The module's one entry point, found by name: a new VideoWriter, or ToolError.
extern "C" ostra::VideoSink* ostra_video_open(std::FILE* file, const std::string& name,
                                              ostra::VideoFormat format,
                                              const ostra::VideoOptions& options);
