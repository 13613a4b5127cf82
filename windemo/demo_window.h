// DemoWindow: Rotawin's main window. Loads the four objects at set-up, repaints on its timer and
// on "&Re-draw", shows the about box, and draws the 60 frames on every paint.
#pragma once

#include <string>

#include "lib3d/objects/io_result.h"
#include "platform/desktop/window.h"
#include "windemo/demo_state.h"

namespace rotawin {

inline constexpr int kTimerId = 1;
inline constexpr int kTimerPeriodMs = 10000;

// "rotawin: cannot load FILE from the folder FOLDER: WHY", FOLDER the current folder with its
// control characters written out (\xHH), so no folder name can steer the terminal.
std::string LoadFailureLine(const std::string& file, obj::IoResult result);

class DemoWindow : public desk::Window {
 public:
  DemoWindow(desk::Window* parent, const std::string& title);

  // The program state the paints change (the window keeps it for the program's run).
  DemoState& State() { return state_; }

  void WmDestroy(const desk::Message& msg);
  void WmTimer(const desk::Message& msg);
  void CmAbout(const desk::Message& msg);
  void CmRedraw(const desk::Message& msg);
  void CmExit(const desk::Message& msg);
  // The message box, after one line on standard error naming the file, the folder it was
  // looked for in, and why it did not load; then the window closes.
  void ReportLoadError(const std::string& file, obj::IoResult result);

 protected:
  void GetWindowClass(desk::WindowClass& wc) override;
  void SetupWindow() override;
  void Paint(desk::DeviceContext& dc, const desk::PaintInfo& info) override;
  const desk::ResponseTable* Responses() const override;

 private:
  DemoState state_;
};

}  // namespace rotawin
