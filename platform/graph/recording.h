// Recording device: a screen for tests that keeps every call, with its arguments, in order, and
// draws into a raster so tests can check exact pixels too.
#pragma once

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/graph/virtual_clock.h"

namespace graph {

class RecordingDevice : public Device {
 public:
  // Calls as text, e.g. "SetColor(15)", "Line(0,0,10,5)", "OutTextXY(3,4,\"Hi\")".
  std::vector<std::string> calls;
  // InitGraph fails with this result when not grOk.
  int failWith = grOk;

  void InitGraph(int& driver, int& mode, const std::string& path) override;
  int GraphResult() override;
  std::string GraphErrorMsg(int code) override;
  int GetMaxX() override { return 639; }
  int GetMaxY() override { return 479; }
  int GetMaxColor() override { return 15; }
  void SetColor(int colour) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void ClearDevice() override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) override;
  void OutTextXY(int x, int y, const std::string& text) override;
  void CloseGraph() override;
  int ReadKey() override;
  void CountCommand() override { clock_.RanCommand(); }

  // Only the drawing calls (SetColor, Line, ClearDevice, Rectangle, Ellipse, OutTextXY).
  std::vector<std::string> Drawing() const;

  // The screen as drawn so far: cleared by a successful InitGraph, then drawn in the current
  // colour (15 after InitGraph) by every drawing call.
  Raster& raster() { return raster_; }
  const Raster& raster() const { return raster_; }
  int colour() const { return colour_; }
  // The virtual time the calls so far take on the screen, counted as the screen counts it;
  // restarts at a successful InitGraph.
  const VirtualClock& clock() const { return clock_; }

 private:
  int result_ = grOk;
  bool open_ = false;
  int colour_ = 15;
  Raster raster_;
  VirtualClock clock_;
};

}  // namespace graph
