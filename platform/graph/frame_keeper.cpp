// Whole pictures: the copy taken when an erase begins, when a redraw counts as complete, and the
// choice at each refresh.
#include "platform/graph/frame_keeper.h"

namespace graph {

void FrameKeeper::Reset(Raster& live) {
  complete_ = live;
  live.ForgetChanges();
  erasing_ = true;
  redrawing_ = false;
  lastErase_ = 0;
  frozen_.reset();
  drawnSinceRefresh_ = true;
  lastShown_ = nullptr;
}

void FrameKeeper::BeforeDrawing(Raster& live, bool erases, Nanos now) {
  drawnSinceRefresh_ = true;
  Settle(now);
  if (erases) {
    // The screen before an erase begins is complete: either the redraw of the previous erase has
    // just ended, or nothing was pending.
    if (!erasing_ || !redrawing_) {
      live.SyncInto(complete_);
      redrawing_ = true;
    }
    lastErase_ = now;
  }
  erasing_ = erases;
}

void FrameKeeper::Finish() {
  redrawing_ = false;
  drawnSinceRefresh_ = true;
}

void FrameKeeper::Settle(Nanos now) {
  if (redrawing_ && now - lastErase_ >= kSettle) redrawing_ = false;
}

const Raster* FrameKeeper::Offered(const Raster& live, Nanos now) {
  Settle(now);
  if (raw_) return &live;
  return redrawing_ ? &complete_ : &live;
}

void FrameKeeper::SetPaused(bool paused, const Raster& live, Nanos now) {
  if (paused) {
    frozen_ = *Offered(live, now);
  } else {
    frozen_.reset();
  }
  drawnSinceRefresh_ = true;
}

FrameKeeper::Frame FrameKeeper::Present(const Raster& live, Nanos now) {
  const Raster* picture = frozen_ ? &*frozen_ : Offered(live, now);
  const bool fresh = picture != lastShown_ || drawnSinceRefresh_;
  drawnSinceRefresh_ = false;
  lastShown_ = picture;
  return {picture, fresh};
}

void FrameKeeper::SetRaw(bool raw) {
  raw_ = raw;
  lastShown_ = nullptr;
}

}  // namespace graph
