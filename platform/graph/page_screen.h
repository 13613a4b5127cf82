// The web page's screen: the raster, the whole-picture keeper, the virtual clock and the pacer,
// with no window and no waiting. The page drives it from its animation frames: it asks the pacer
// whether the program may go on, takes a picture to show, and passes the playback keys in.
// Real times are handed in by the caller, so nothing here reads a clock.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graph/pacer.h"
#include "platform/graph/raster_screen.h"

namespace graph {

class PageScreen : public RasterScreen {
 public:
  void InitGraph(int& driver, int& mode, const std::string& path) override;
  // The page hands the final key in itself; a program that asks reads 0.
  int ReadKey() override { return 0; }
  void CountCommand() override {
    clock_.RanCommand();
    ++commands_;
  }

  // Speed x1, not paused: how every run starts.
  void ResetPacing() { pacer_ = Pacer(); }
  // Playing starts at this real time (the pacer's anchor).
  void StartPacing(Nanos realNow) { pacer_.Start(clock_.Now(), realNow); }
  // Whether the program may go on now without running ahead of real time.
  bool MayGoOn(Nanos realNow) { return pacer_.Wait(clock_.Now(), realNow) <= 0; }
  // Space, "+", "-", "F" and "f"; false for any other key.
  bool PlaybackKey(int key, Nanos realNow);
  // The picture to show at a refresh.
  FrameKeeper::Frame Present() { return keeper_.Present(live_, clock_.Now()); }
  // The program waits for its final key or has ended: the live screen is complete.
  void Finish() { keeper_.Finish(); }

  // Commands run since InitGraph.
  std::int64_t commands() const { return commands_; }
  const Pacer& pacer() const { return pacer_; }
  const FrameKeeper& keeper() const { return keeper_; }

 private:
  void Before(bool erases, const Area&) override {
    keeper_.BeforeDrawing(live_, erases, clock_.Now());
  }

  std::int64_t commands_ = 0;
  Pacer pacer_;
};

}  // namespace graph
