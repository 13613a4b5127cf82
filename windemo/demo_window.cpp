// DemoWindow: set-up, paint and the handlers of its response table.
#include "windemo/demo_window.h"

#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/desktop/application.h"
#include "platform/desktop/dialog.h"
#include "platform/desktop/system_metrics.h"
#include "platform/runtime/visible_text.h"
#include "windemo/demo_paint.h"
#include "windemo/rotawin_resources.h"
#include "windemo/screen_size.h"

namespace rotawin {

DemoWindow::DemoWindow(desk::Window* parent, const std::string& title)
    : desk::Window(parent, title) {
  // The view is initialised before the attributes are set: at 20, 30, 150 by 150, with the "3DMEN"
  // menu.
  InitLibrary(state_.view);
  Attr.X = 20;
  Attr.Y = 30;
  Attr.W = 150;
  Attr.H = 150;
  Attr.Menu = "3DMEN";
}

const desk::ResponseTable* DemoWindow::Responses() const {
  using desk::MessageId;
  // The static table is built on the first call and shared by every DemoWindow; it sends the
  // destroy and timer messages and the three menu command ids to their handlers.
  static const desk::ResponseTable table = desk::ResponseTable::Of<DemoWindow>({
      {desk::OnMessage(MessageId::Destroy), &DemoWindow::WmDestroy},
      {desk::OnMessage(MessageId::Timer), &DemoWindow::WmTimer},
      {desk::OnCommand(kCmAbout), &DemoWindow::CmAbout},
      {desk::OnCommand(kCmRedraw), &DemoWindow::CmRedraw},
      {desk::OnCommand(kCmExit), &DemoWindow::CmExit},
  });
  return &table;
}

void DemoWindow::GetWindowClass(desk::WindowClass& wc) {
  // The base class fills in the defaults first, and then only the icon and the cursor are
  // replaced.
  desk::Window::GetWindowClass(wc);
  const desk::Resources& r = RotawinResources();
  wc.Icon = r.Icon("3DICO");
  wc.Cursor = r.Cursor("3DCUR");
}

// Stops at the first object that does not load: the window is closed then, and nothing uses it
// again.
void DemoWindow::SetupWindow() {
  desk::Window::SetupWindow();
  // The timer fires every kTimerPeriodMs (10000 ms), and each tick triggers a full repaint through
  // WmTimer.
  SetTimer(kTimerId, kTimerPeriodMs);
  // Indices 0 and 1 load the box and 2 and 3 load the pyramid, matching the DemoState comment.
  static const char* const kFiles[4] = {"box.3D2", "box.3D2", "pyr.3D2", "pyr.3D2"};
  for (int i = 0; i < 4; ++i) {
    state_.DemoObjects[i] = std::make_unique<obj::WireObject>(kFiles[i], 0);
    obj::WireObject& o = *state_.DemoObjects[i];
    // On a failure the slots after i stay empty; the window closes in ReportLoadError.
    if (obj::IoResult r = o.Load(); r != obj::kIoOk) {
      ReportLoadError(kFiles[i], r);
      return;
    }
    // Each object is centred on the origin before the paints move it.
    o.MoveCentreTo(num::Real48(0.0), num::Real48(0.0), num::Real48(0.0));
  }
}

void DemoWindow::Paint(desk::DeviceContext& dc, const desk::PaintInfo&) {
  // A zoomed window takes the full-screen client size; otherwise the Attr size is used, which
  // PaintFrames needs to be set before it draws.
  if (IsZoomed()) {
    SetScreenSize(state_.view, desk::GetSystemMetrics(desk::SystemMetric::FullScreenClientWidth),
                  desk::GetSystemMetrics(desk::SystemMetric::FullScreenClientHeight));
  } else {
    SetScreenSize(state_.view, Attr.W, Attr.H);
  }
  PaintFrames(state_, dc);
}

void DemoWindow::WmDestroy(const desk::Message& msg) {
  // The timer is stopped before default processing, so no tick reaches a window that is going
  // away.
  KillTimer(kTimerId);
  DefaultProcessing(msg);
}

void DemoWindow::WmTimer(const desk::Message&) {
  // The whole client area is invalidated with erasing, so the next Paint draws the 60 frames again
  // on a cleared area.
  InvalidateRect(nullptr, true);
}

void DemoWindow::CmRedraw(const desk::Message&) {
  InvalidateRect(nullptr, true);
}

void DemoWindow::CmAbout(const desk::Message&) {
  // Execute runs the about dialog built from the kAboutDialog template.
  desk::Dialog about(this, kAboutDialog);
  about.Execute();
}

void DemoWindow::CmExit(const desk::Message&) {
  CloseWindow();
}

std::string LoadFailureLine(const std::string& file, obj::IoResult result) {
  std::error_code ec;
  // The error_code overload does not throw, and on failure the folder is reported as ".".
  std::string folder = std::filesystem::current_path(ec).string();
  if (ec) folder = ".";
  std::string why;
  // A positive result is taken as an errno value for strerror, kIoUnknown gets its own text, and
  // every other result counts as a file that is not whole.
  if (result > 0) {
    why = std::strerror(result);
  } else if (result == obj::kIoUnknown) {
    why = "the system could not read it";
  } else {
    why = "not a whole object file";
  }
  return "rotawin: cannot load " + file + " from the folder " + rt::VisibleText(folder) + ": " +
         why;
}

void DemoWindow::ReportLoadError(const std::string& file, obj::IoResult result) {
  // The line reaches standard error before the message box opens; endl flushes it.
  std::cerr << LoadFailureLine(file, result) << std::endl;
  MessageBox("Error occured during object load", "Alert", desk::kMbOk | desk::kMbIconExclamation);
  // The window closes only after the message box has returned.
  CloseWindow();
}

}  // namespace rotawin
