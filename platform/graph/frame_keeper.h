// Whole pictures: which picture a window shows at each refresh while a script animates.
//
// A script animates by erasing (a clear, or drawing in colour 0) and redrawing, so the live screen
// sampled at a random moment shows half-erased or half-drawn objects. The rule, outside raw mode:
//
//   An erase begins with an erasing operation that follows drawing in another colour or that
//   comes while no redraw is pending. From the moment an erase begins until the redraw that
//   follows it is complete, a refresh never shows the live screen: it shows the last complete
//   picture, the screen as it stood just before that erase began. The redraw is complete when the
//   next erase begins, when the program waits for its final key or ends (Finish), or when kSettle
//   of virtual time has passed since the last erasing operation with no further erase. Whenever
//   no redraw is pending, the live screen is complete and a refresh shows it, so a picture that
//   only grows still shows its progress.
//
//   While paused, every refresh shows the picture the rule offered at the moment of the pause.
//
// Raw mode shows the live screen at every refresh, half-drawn pictures and all.
#pragma once

#include <optional>

#include "platform/graph/raster.h"
#include "platform/graph/virtual_clock.h"

namespace graph {

class FrameKeeper {
 public:
  // 0.15 s of virtual time: six times the longest redraw in the example gallery (about 0.025 s,
  // the robot's about 0.02 s), short enough that a picture that builds up without erasing
  // visibly grows.
  static constexpr Nanos kSettle = 150'000'000;

  struct Frame {
    const Raster* picture;
    bool fresh;  // may differ from what the previous refresh offered
  };

  // Starts over with live as the complete picture.
  void Reset(Raster& live);
  // Before a drawing operation on live at virtual time now; erases: a clear or drawing in colour 0.
  void BeforeDrawing(Raster& live, bool erases, Nanos now);
  // The program waits for its final key or has ended: the live screen is complete.
  void Finish();
  // Pausing freezes what the rule offers at virtual time now; resuming lets the rule go on.
  void SetPaused(bool paused, const Raster& live, Nanos now);
  // At a refresh at virtual time now: the picture to show.
  Frame Present(const Raster& live, Nanos now);

  void SetRaw(bool raw);
  bool Raw() const { return raw_; }

 private:
  // Ends a pending redraw once kSettle has passed since the last erasing operation.
  void Settle(Nanos now);
  const Raster* Offered(const Raster& live, Nanos now);

  Raster complete_;               // the screen just before the last erase began
  bool erasing_ = true;           // the last drawing operation erased
  bool redrawing_ = false;        // an erase began and its redraw is not complete yet
  Nanos lastErase_ = 0;           // virtual time of the last erasing operation
  std::optional<Raster> frozen_;  // while paused
  bool drawnSinceRefresh_ = true;
  const Raster* lastShown_ = nullptr;
  bool raw_ = false;
};

}  // namespace graph
