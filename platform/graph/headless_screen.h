// The headless screen: Zelmo's 640 x 480 screen with no window and no pacing, sampled at a fixed
// rate of its virtual clock with the window's whole-picture rule, so what it hands on is what a
// viewer of the window would have seen at those moments.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/graph/dirty_box.h"
#include "platform/graph/raster_screen.h"

namespace graph {

class HeadlessScreen : public RasterScreen {
 public:
  // Sample k is what the window shows at virtual time Time(k); drawing an operation counts as
  // shown from the moment it starts, as the window shows it while pacing waits out its cost.
  // changed: where the picture can differ from the one handed on for the sample before (the
  // whole screen for the first).
  using Sink =
      std::function<void(const Raster& picture, std::int64_t sample, const DirtyBox& changed)>;

  // period: virtual nanoseconds between samples (1 s / fps * speed). bound: the virtual time
  // after which the run is stopped (0: none). raw: sample the live screen, flicker and all.
  HeadlessScreen(double period, Nanos bound, bool raw, Sink sink);

  void InitGraph(int& driver, int& mode, const std::string& path) override;
  // The final key: the picture is complete from here on.
  int ReadKey() override;
  void CountCommand() override;

  // After the run: hands on `samples` more samples of what the window goes on showing.
  void Finish(std::int64_t samples);

  Nanos Time(std::int64_t sample) const;
  std::int64_t Samples() const { return next_; }
  Nanos Now() const { return clock_.Now(); }
  bool HitBound() const { return hitBound_; }

 private:
  void Before(bool erases, const Area& where) override;
  void Sample();
  void After(std::int64_t pixels, bool fill) override;
  // After the clock moved: the samples now due, then the bound.
  void Tick();
  // Hands on every sample due before virtual time `until`.
  void SampleBefore(Nanos until);

  double period_;
  Nanos bound_;
  Sink sink_;
  std::int64_t next_ = 0;
  // Every picture the keeper offers is the live screen as it stood at some moment, never earlier
  // than the moment of the picture offered before. Two samples' pictures therefore differ only
  // where drawing happened since the earlier one's moment (sincePicture_). The keeper's copy
  // (the picture it keeps while a redraw is pending) is taken when the live screen's changes are
  // synced into it; sinceCopy_ is the drawing since then.
  DirtyBox sincePicture_, sinceCopy_;
  bool hitBound_ = false;
};

}  // namespace graph
