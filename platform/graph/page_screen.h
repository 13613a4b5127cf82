// The web page's screen: the raster, the whole-picture keeper, the virtual clock and the pacer,
// with no window and no waiting. The page drives it from its animation frames: it asks the pacer
// whether the program may go on, takes a picture to show, and passes the playback keys in.
// Real times are handed in by the caller, so nothing here reads a clock.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graph/frame_keeper.h"
#include "platform/graph/graph.h"
#include "platform/graph/pacer.h"
#include "platform/graph/raster.h"
#include "platform/graph/virtual_clock.h"

namespace graph {

class PageScreen : public Device {
 public:
  void InitGraph(int& driver, int& mode, const std::string& path) override;
  int GraphResult() override { return grOk; }
  std::string GraphErrorMsg(int code) override;
  int GetMaxX() override { return Raster::kWidth - 1; }
  int GetMaxY() override { return Raster::kHeight - 1; }
  int GetMaxColor() override { return 15; }
  void SetColor(int colour) override { colour_ = colour; }
  void Line(int x1, int y1, int x2, int y2) override;
  void ClearDevice() override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) override;
  void OutTextXY(int x, int y, const std::string& text) override;
  void CloseGraph() override { open_ = false; }
  // The page hands the final key in itself; a program that asks reads 0.
  int ReadKey() override { return 0; }
  void CountCommand() override {
    clock_.RanCommand();
    ++commands_;
  }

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

  const Raster& raster() const { return live_; }
  const VirtualClock& clock() const { return clock_; }
  // Commands run since InitGraph.
  std::int64_t commands() const { return commands_; }
  const Pacer& pacer() const { return pacer_; }
  const FrameKeeper& keeper() const { return keeper_; }

 private:
  void Before(bool erases) { keeper_.BeforeDrawing(live_, erases, clock_.Now()); }

  bool open_ = false;
  int colour_ = 15;
  std::int64_t commands_ = 0;
  Raster live_;
  FrameKeeper keeper_;
  VirtualClock clock_;
  Pacer pacer_;
};

}  // namespace graph
