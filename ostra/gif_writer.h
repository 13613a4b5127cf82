// GIF output to a file: the encoder's frames compressed on a pool of worker threads while the
// script goes on playing, written in their order, with a bounded number waiting so memory stays
// flat on a long render. The header is written again at the end, its colour table only as long as
// the frames need. The bytes are the same whatever the pool's size, or with no pool.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ostra/gif_encoder.h"
#include "ostra/work_pool.h"
#include "platform/graph/dirty_box.h"
#include "platform/graph/raster.h"

namespace ostra {

class GifWriter {
 public:
  // Writes to file (WholeFile's stream, committed by the caller after Finish), every pixel as a
  // scale x scale square; name is the final file's, for messages. Frames are compressed on pool,
  // or on the calling thread without one. The GIF shows the screen's rectangle crop. ToolError
  // when the file cannot be written.
  GifWriter(std::FILE* file, const std::string& name, int scale, WorkPool* pool = nullptr,
            const graph::DirtyBox& crop = graph::DirtyBox::Whole());
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  ~GifWriter();

  // The next picture, shown for `hundredths` hundredths of a second; it differs from the picture
  // added before it at most within `changed`.
  void Add(const graph::Raster& picture, int hundredths, const graph::DirtyBox& changed);
  // Writes the last picture and the trailer; the caller commits the file.
  void Finish();

  std::int64_t Bytes() const { return bytes_; }
  int Frames() const { return framer_.Frames(); }

 private:
  // A frame handed to the pool: its bytes once done.
  struct Slot {
    std::vector<std::uint8_t> bytes;
    int highest = -1;  // EncodeGifFrame's
    bool done = false;
    bool failed = false;
  };
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
  };

  void Encode(std::vector<GifFrame>& frames);
  // Writes the finished frames at the front; with wait, until at most `waiting` are left.
  void Drain(std::size_t waiting);
  void Write(const std::vector<std::uint8_t>& bytes);
  // ToolError: the file cannot be written, for the system's reason `error` (EIO if none).
  [[noreturn]] void Fail(int error) const;
  // A frame's bytes, and the highest colour number they use.
  void Put(const std::vector<std::uint8_t>& bytes, int highest);
  // The final header over the first one, the frames moved up behind it if it is shorter.
  void Rewrite();

  std::string path_;
  std::FILE* file_ = nullptr;
  std::int64_t bytes_ = 0;
  GifFramer framer_;
  WorkPool* pool_;
  std::size_t mostWaiting_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::deque<std::shared_ptr<Slot>> waiting_;
  std::vector<GifFrame> ready_;
  std::vector<std::uint8_t> inline_;
  LzwCodes lzw_;
  std::int64_t headerBytes_ = 0;  // the first header's, with the whole table
  int highest_ = -1;
};

}  // namespace ostra
