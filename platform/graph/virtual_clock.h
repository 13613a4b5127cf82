// The virtual clock: how long drawing would take on the screen being modelled, in nanoseconds.
//
// Time advances only by the work a program does (pixels written, commands run), never by the
// wall clock, so the same script always reaches the same picture at the same virtual time. The
// window paces real time against it (pacer.h); a recorder can sample frames from it.
#pragma once

#include <cstdint>

namespace graph {

using Nanos = std::int64_t;

// Calibrated so that erasing and redrawing a 12-edge box (24 lines of about 100 pixels and a few
// commands) takes about 1/60 s: 24 * 101 px * 6.8 us + 5 * 20 us = 16.6 ms.
inline constexpr Nanos kPixelCost = 6'800;     // a pixel of a line, outline or glyph
inline constexpr Nanos kFillPixelCost = 25;    // a pixel of a clear (a bulk fill): 7.7 ms a screen
inline constexpr Nanos kCommandCost = 20'000;  // one script command

class VirtualClock {
 public:
  Nanos Now() const { return now_; }
  void Drew(std::int64_t pixels) { now_ += pixels * kPixelCost; }
  void Filled(std::int64_t pixels) { now_ += pixels * kFillPixelCost; }
  void RanCommand() { now_ += kCommandCost; }
  void Reset() { now_ = 0; }

 private:
  Nanos now_ = 0;
};

}  // namespace graph
