// Whole pictures: the copy taken when an erase begins, and the choice at each refresh.
#include "platform/graph/frame_keeper.h"

namespace graph {

void FrameKeeper::Reset(Raster& live) {
  complete_ = live;
  live.ForgetChanges();
  erasing_ = true;
  erasedSinceRefresh_ = false;
  drawnSinceRefresh_ = true;
  lastShown_ = nullptr;
}

void FrameKeeper::BeforeDrawing(Raster& live, bool erases) {
  drawnSinceRefresh_ = true;
  if (erases && !erasing_) {
    live.SyncInto(complete_);
    erasedSinceRefresh_ = true;
  }
  erasing_ = erases;
}

FrameKeeper::Frame FrameKeeper::Present(const Raster& live) {
  const Raster* picture = !raw_ && erasedSinceRefresh_ ? &complete_ : &live;
  const bool fresh = picture != lastShown_ || drawnSinceRefresh_;
  erasedSinceRefresh_ = false;
  drawnSinceRefresh_ = false;
  lastShown_ = picture;
  return {picture, fresh};
}

void FrameKeeper::SetRaw(bool raw) {
  raw_ = raw;
  lastShown_ = nullptr;
}

}  // namespace graph
