// Pacing: the anchor arithmetic of the virtual-to-real mapping.
#include "platform/graph/pacer.h"

namespace graph {

void Pacer::Start(Nanos virtualNow, Nanos realNow) {
  anchorVirtual_ = virtualNow;
  anchorReal_ = realNow;
  paused_ = false;
}

Nanos Pacer::RealTimeOf(Nanos virtualTime) const {
  const Nanos span = virtualTime - anchorVirtual_;
  // With a positive step, the virtual span shrinks in real time: at step 2, 400 ms of virtual time
  // takes 100 ms of real time. A negative step stretches it instead.
  return anchorReal_ + (step_ >= 0 ? span / (Nanos{1} << step_) : span * (Nanos{1} << -step_));
}

Nanos Pacer::Wait(Nanos virtualNow, Nanos realNow) {
  if (paused_) return kPausedWait;
  const Nanos due = RealTimeOf(virtualNow);
  if (due > realNow) return due - realNow;
  // When drawing is more than kMaxLag behind, the pacer re-anchors at the present, so the backlog
  // is dropped instead of rushed through.
  if (realNow - due > kMaxLag) Start(virtualNow, realNow);
  return 0;
}

void Pacer::TogglePause(Nanos virtualNow, Nanos realNow) {
  if (paused_) {
    // Resuming re-anchors, so the real time spent paused is never owed.
    Start(virtualNow, realNow);
  } else {
    paused_ = true;
  }
}

void Pacer::Faster(Nanos virtualNow, Nanos realNow) {
  if (step_ == kFastest) return;
  // Re-anchoring first keeps the span already played at the old speed. While paused, resuming
  // re-anchors anyway.
  if (!paused_) Start(virtualNow, realNow);
  ++step_;
}

void Pacer::Slower(Nanos virtualNow, Nanos realNow) {
  if (step_ == kSlowest) return;
  if (!paused_) Start(virtualNow, realNow);
  --step_;
}

std::string Pacer::SpeedText() const {
  if (step_ >= 0) return "x" + std::to_string(1 << step_);
  return "x1/" + std::to_string(1 << -step_);
}

}  // namespace graph
