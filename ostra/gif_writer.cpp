// GIF output to a file: handing frames to the pool and writing their bytes in order.
#include "ostra/gif_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "ostra/tool_error.h"
#include "ostra/whole_file.h"

namespace ostra {

// With a pool, at most twice its thread count plus two encoded frames wait before Encode blocks:
// four threads allow ten. Without a pool the limit is zero and unused, since frames are written as
// they are encoded.
GifWriter::GifWriter(std::FILE* file, const std::string& name, int scale, WorkPool* pool,
                     const graph::DirtyBox& crop)
    : path_(name),
      file_(file),
      framer_(scale, crop),
      pool_(pool),
      mostWaiting_(pool ? 2 * static_cast<std::size_t>(pool->threads()) + 2 : 0) {}

// Frames still with the pool finish on their own: they hold their slot and shared state.
GifWriter::~GifWriter() = default;

void GifWriter::Fail(int error) const {
  // An errno of 0 becomes EIO, so the message always carries a system reason.
  throw ToolError(kExitUnwritable, path_ + ": cannot write: " + WriteFailure(error ? error : EIO));
}

void GifWriter::Write(const std::vector<std::uint8_t>& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail(errno);
  bytes_ += static_cast<std::int64_t>(bytes.size());
}

void GifWriter::Put(const std::vector<std::uint8_t>& bytes, int highest) {
  highest_ = std::max(highest_, highest);
  Write(bytes);
}

void GifWriter::Rewrite() {
  const std::vector<std::uint8_t> header = framer_.Header(highest_);
  // The first header holds the whole 16-entry table and the final one only as many entries as
  // highest_ needs: 48 table bytes against 12 for four colours, so shorter is 36.
  const auto shorter = headerBytes_ - static_cast<std::int64_t>(header.size());
  const int fd = fileno(file_);
  // The stdio buffer must reach the descriptor before pread and pwrite work on it directly.
  if (std::fflush(file_) != 0) Fail(errno);
  // Every byte after the first header, moved up by `shorter`, a block at a time.
  std::vector<std::uint8_t> block(std::size_t{1} << 16);
  // Blocks move to lower offsets in ascending order, so a write never overwrites bytes not yet
  // read.
  for (std::int64_t from = headerBytes_; shorter > 0 && from < bytes_;) {
    const ssize_t n = pread(fd, block.data(), block.size(), from);
    // A read of 0 before bytes_ means the file is shorter than counted, reported as EIO.
    if (n <= 0) Fail(n < 0 ? errno : EIO);
    if (pwrite(fd, block.data(), static_cast<std::size_t>(n), from - shorter) != n) Fail(errno);
    from += n;
  }
  if (pwrite(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size())) {
    Fail(errno);
  }
  bytes_ -= shorter;
  // Cuts off the tail of `shorter` stale bytes left behind by the move.
  if (shorter > 0 && ftruncate(fd, bytes_) != 0) Fail(errno);
  // Leaves the stream at the end after the direct writes.
  if (std::fseek(file_, 0, SEEK_END) != 0) Fail(errno);
}

void GifWriter::Add(const graph::Raster& picture, int hundredths, const graph::DirtyBox& changed) {
  framer_.Add(picture, hundredths, changed, ready_);
  Encode(ready_);
}

void GifWriter::Encode(std::vector<GifFrame>& frames) {
  // Only the first call writes a header; headerBytes_ stays nonzero afterwards and marks where the
  // frames begin for Rewrite.
  if (headerBytes_ == 0) {  // room for the longest header, rewritten at the end
    const std::vector<std::uint8_t> header = framer_.Header(graph::kColours - 1);
    Write(header);
    headerBytes_ = static_cast<std::int64_t>(header.size());
  }
  for (GifFrame& frame : frames) {
    if (!pool_) {
      inline_.clear();
      const int highest = EncodeGifFrame(frame, framer_.scale(), lzw_, inline_);
      Put(inline_, highest);
      continue;
    }
    auto slot = std::make_shared<Slot>();
    waiting_.push_back(slot);
    // The frame is moved into the task, and the task holds shared_, so the mutex and condition
    // variable outlive the writer if it is destroyed first.
    pool_->Submit([slot, shared = shared_, frame = std::move(frame), scale = framer_.scale()] {
      // Each worker thread keeps one LzwCodes as working space across all the frames it encodes.
      thread_local LzwCodes lzw;
      bool failed = false;
      try {
        slot->highest = EncodeGifFrame(frame, scale, lzw, slot->bytes);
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
    // Writes finished frames from the front and blocks only while more than mostWaiting_ are
    // queued, which bounds memory.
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
      // Only the front is waited for, so bytes reach the file in frame order whatever order the
      // workers finish in.
      if (waiting_.size() > waiting) {
        shared_->done.wait(lock, [&] { return waiting_.front()->done; });
      } else if (!waiting_.front()->done) {
        return;
      }
      front = std::move(waiting_.front());
      waiting_.pop_front();
    }
    // The failed slot is already off the queue, and the throw happens outside the lock.
    if (front->failed) throw ToolError(kExitUnwritable, path_ + ": cannot write: out of memory");
    Put(front->bytes, front->highest);
  }
}

void GifWriter::Finish() {
  framer_.Finish(ready_);
  Encode(ready_);
  // A limit of 0 waits for every queued frame before the trailer is written.
  Drain(0);
  Write(GifFramer::Trailer());
  // The trailer is written first, so the move in Rewrite carries it along with the frames.
  Rewrite();
  file_ = nullptr;
}

}  // namespace ostra
