// Pacing: maps virtual time onto real time at the playback speed, so drawing never runs ahead.
//
// The pacer keeps an anchor, a (virtual, real) pair; virtual time v may be shown at real time
// anchor.real + (v - anchor.virtual) / speed. Pausing, speed changes and falling far behind
// (a slow machine, a stall) move the anchor, so playback goes on from there instead of rushing
// to catch up. It reads no clock itself: callers pass the times in, which keeps it testable.
#pragma once

#include <string>

#include "platform/graph/virtual_clock.h"

namespace graph {

class Pacer {
 public:
  // Speeds are 2^step, step in [kSlowest, kFastest].
  static constexpr int kSlowest = -5;
  static constexpr int kFastest = 5;
  // Falling further behind than this drops the backlog.
  static constexpr Nanos kMaxLag = 100'000'000;
  // How long a paused drawing side waits before asking again.
  static constexpr Nanos kPausedWait = 10'000'000;

  void Start(Nanos virtualNow, Nanos realNow);
  // The real time the drawing side must wait before it may go on past virtualNow (0: go on).
  Nanos Wait(Nanos virtualNow, Nanos realNow);

  void TogglePause(Nanos virtualNow, Nanos realNow);
  bool Paused() const { return paused_; }
  void Faster(Nanos virtualNow, Nanos realNow);
  void Slower(Nanos virtualNow, Nanos realNow);
  int SpeedStep() const { return step_; }
  // "x1", "x4", "x1/2".
  std::string SpeedText() const;

 private:
  Nanos RealTimeOf(Nanos virtualTime) const;

  Nanos anchorVirtual_ = 0;
  Nanos anchorReal_ = 0;
  int step_ = 0;
  bool paused_ = false;
};

}  // namespace graph
