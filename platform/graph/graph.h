// The graphics library: the operations Zelmo draws with, as one replaceable device.
//
// A Device is a 640 x 480, 16-colour screen (a window, an offscreen raster, or a recorder in
// tests). A program is handed the device it draws on; nothing chooses one for it.
#pragma once

#include <string>

#include "platform/runtime/console.h"
#include "platform/runtime/exit_chain.h"

namespace graph {

// InitGraph's driver value that asks for autodetection.
inline constexpr int kDetect = 0;
// GraphResult codes.
inline constexpr int grOk = 0;
inline constexpr int grNotDetected = -2;

class Device {
 public:
  virtual ~Device() = default;

  // Switches to graphics mode. driver kDetect autodetects; driver and mode are written back.
  virtual void InitGraph(int& driver, int& mode, const std::string& path) = 0;
  // The result of the last InitGraph (grOk on success); reading it resets it to grOk.
  virtual int GraphResult() = 0;
  virtual std::string GraphErrorMsg(int code) = 0;
  virtual int GetMaxX() = 0;
  virtual int GetMaxY() = 0;
  virtual int GetMaxColor() = 0;
  virtual void SetColor(int colour) = 0;
  // Solid, one pixel wide, both end points included, clipped to the screen.
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // The whole screen to colour 0; the current position to (0, 0).
  virtual void ClearDevice() = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  // Arc of an ellipse about (x, y), angles in degrees counter-clockwise from three o'clock.
  virtual void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) = 0;
  // 8 x 8 text, top-left corner at (x, y), in the current colour.
  virtual void OutTextXY(int x, int y, const std::string& text) = 0;
  // Back to text mode; a second call does nothing.
  virtual void CloseGraph() = 0;

  // Waits for one key press and returns it.
  virtual int ReadKey() = 0;
  // The interpreter ran one command (pacing counts it).
  virtual void CountCommand() {}
  // The program now drawing on this screen: where a screen that must end the process itself
  // (its toolkit failed) writes its report and whose exit steps it runs first. Both outlive
  // the program's use of the screen.
  virtual void AttachProgram(rt::ExitChain&, const rt::Console&) {}
};

}  // namespace graph
