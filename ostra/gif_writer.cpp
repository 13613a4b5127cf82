// GIF output to a file: handing frames to the pool and writing their bytes in order.
#include "ostra/gif_writer.h"

#include <cerrno>
#include <cstring>

#include "ostra/tool_error.h"
#include "ostra/whole_file.h"

namespace ostra {

GifWriter::GifWriter(std::FILE* file, const std::string& name, int scale, WorkPool* pool,
                     const graph::DirtyBox& crop)
    : path_(name),
      file_(file),
      framer_(scale, crop),
      pool_(pool),
      mostWaiting_(pool ? 2 * static_cast<std::size_t>(pool->threads()) + 2 : 0) {}

// Frames still with the pool finish on their own: they hold their slot and shared state.
GifWriter::~GifWriter() = default;

void GifWriter::Write(const std::vector<std::uint8_t>& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    const int error = errno != 0 ? errno : EIO;
    throw ToolError(kExitUnwritable, path_ + ": cannot write: " + WriteFailure(error));
  }
  bytes_ += static_cast<std::int64_t>(bytes.size());
}

void GifWriter::Add(const graph::Raster& picture, int hundredths, const graph::DirtyBox& changed) {
  framer_.Add(picture, hundredths, changed, ready_);
  Encode(ready_);
}

void GifWriter::Encode(std::vector<GifFrame>& frames) {
  // The header goes first, as soon as the first picture has decided it.
  if (const std::vector<std::uint8_t> header = framer_.TakeHeader(); !header.empty()) Write(header);
  for (GifFrame& frame : frames) {
    if (!pool_) {
      inline_.clear();
      EncodeGifFrame(frame, framer_.scale(), lzw_, inline_);
      Write(inline_);
      continue;
    }
    auto slot = std::make_shared<Slot>();
    waiting_.push_back(slot);
    pool_->Submit([slot, shared = shared_, frame = std::move(frame), scale = framer_.scale()] {
      thread_local LzwCodes lzw;
      bool failed = false;
      try {
        EncodeGifFrame(frame, scale, lzw, slot->bytes);
      } catch (...) {  // out of memory: reported where the bytes are written
        failed = true;
      }
      {
        std::lock_guard lock(shared->mutex);
        slot->done = true;
        slot->failed = failed;
      }
      shared->done.notify_all();
    });
    Drain(mostWaiting_);
  }
  frames.clear();
}

void GifWriter::Drain(std::size_t waiting) {
  for (;;) {
    std::shared_ptr<Slot> front;
    {
      std::unique_lock lock(shared_->mutex);
      if (waiting_.empty()) return;
      if (waiting_.size() > waiting) {
        shared_->done.wait(lock, [&] { return waiting_.front()->done; });
      } else if (!waiting_.front()->done) {
        return;
      }
      front = std::move(waiting_.front());
      waiting_.pop_front();
    }
    if (front->failed) throw ToolError(kExitUnwritable, path_ + ": cannot write: out of memory");
    Write(front->bytes);
  }
}

void GifWriter::Finish() {
  framer_.Finish(ready_);
  Encode(ready_);
  Drain(0);
  Write(GifFramer::Trailer());
  file_ = nullptr;
}

}  // namespace ostra
