// Whole pictures: which picture a window shows at each refresh while a script animates.
//
// A script animates by erasing (a clear, or drawing in colour 0) and redrawing, so the live screen
// sampled at a random moment shows half-erased objects. The keeper copies the live screen just
// before each erase begins (an erase that starts after drawing in another colour) and, at a
// refresh, offers that last complete picture if an erase began since the previous refresh, else
// the live screen. In raw mode it always offers the live screen, flicker and all.
#pragma once

#include "platform/graph/raster.h"

namespace graph {

class FrameKeeper {
 public:
  struct Frame {
    const Raster* picture;
    bool fresh;  // differs from what the previous refresh offered
  };

  // Starts over with live as the complete picture.
  void Reset(Raster& live);
  // Before a drawing operation on live; erases: a clear or drawing in colour 0.
  void BeforeDrawing(Raster& live, bool erases);
  // At a refresh: the picture to show.
  Frame Present(const Raster& live);

  void SetRaw(bool raw);
  bool Raw() const { return raw_; }

 private:
  Raster complete_;
  bool erasing_ = true;
  bool erasedSinceRefresh_ = false;
  bool drawnSinceRefresh_ = true;
  const Raster* lastShown_ = nullptr;
  bool raw_ = false;
};

}  // namespace graph
