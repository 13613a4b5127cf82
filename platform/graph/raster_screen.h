// The 16-colour screen that every program's device shares: the raster, the whole-picture keeper
// and the virtual clock, and the drawing operations on them. What happens around each operation
// (pacing in a window, sampling without one, nothing on the page) is the subclass's.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graph/frame_keeper.h"
#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/graph/virtual_clock.h"

namespace graph {

class RasterScreen : public Device {
 public:
  // A screen that cannot fail to start; a screen that can (the window's) says why itself.
  int GraphResult() override { return grOk; }
  std::string GraphErrorMsg(int code) override;
  void CloseGraph() override { open_ = false; }
  int GetMaxX() override { return Raster::kWidth - 1; }
  int GetMaxY() override { return Raster::kHeight - 1; }
  int GetMaxColor() override { return 15; }
  void SetColor(int colour) override { colour_ = colour; }
  void Line(int x1, int y1, int x2, int y2) override;
  void ClearDevice() override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) override;
  void OutTextXY(int x, int y, const std::string& text) override;

  const Raster& raster() const { return live_; }
  const VirtualClock& clock() const { return clock_; }

 protected:
  // The screen's pixels an operation may touch, inclusive, unclipped.
  struct Area {
    long x0, y0, x1, y1;
  };

  // Graphics mode's start: driver 9, mode 2, colour 15, a black screen, the clock at zero. The
  // subclass sets open_ once its own start has succeeded.
  void ResetScreen(int& driver, int& mode);
  // Before an operation: erases is true when it can take pixels away (colour 0 or a clear).
  virtual void Before(bool erases, const Area& where) = 0;
  // After it: the pixels it drew (or filled, for a clear) are its cost on the clock.
  virtual void After(std::int64_t pixels, bool fill);

  bool open_ = false;
  int colour_ = 15;
  Raster live_;
  FrameKeeper keeper_;
  VirtualClock clock_;
};

}  // namespace graph
