// The screen programs install: autodetection, drawing on the raster, pacing and the final key.
#include "platform/graph/screen_device.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "platform/graph/real_clock.h"
#include "platform/graph/window.h"
#include "platform/qt/application.h"
#include "platform/qt/display_probe.h"
#include "platform/qt/runtime_folder.h"
#include "platform/qt/toolkit_guard.h"
#include "platform/runtime/console.h"
#include "platform/runtime/exit_chain.h"
#include "platform/runtime/program.h"
#include "platform/runtime/visible_text.h"

namespace graph {

namespace {

// At 4 ms, a long stretch of drawing still pumps the window's events many times a second.
constexpr Nanos kPumpEvery = 4'000'000;     // the longest the window goes without its events
constexpr Nanos kLongestSleep = 2'000'000;  // one sleep while pacing
constexpr auto kKeyPoll = std::chrono::milliseconds(5);
// Display and native-window checks run at most ten times per second of real time, however often
// the window is pumped.
constexpr Nanos kWatchEvery = 100'000'000;  // how often the display and the window are checked

}  // namespace

ScreenDevice::ScreenDevice(std::string title, Choice choice)
    : title_(std::move(title)), choice_(choice), keyInput_(&std::cin) {}

ScreenDevice::~ScreenDevice() = default;

void ScreenDevice::SetTitle(const std::string& title) {
  title_ = title;
  if (window_) window_->SetTitle(QString::fromStdString(title));
}

void ScreenDevice::InitGraph(int& driver, int& mode, const std::string&) {
  // An explicit choice is used as it is; only kDetect probes the environment, keeping the probe's
  // reason for GraphErrorMsg and its platform for the toolkit.
  qt::ScreenKind kind = choice_ == Choice::kWindow      ? qt::ScreenKind::kWindow
                        : choice_ == Choice::kOffscreen ? qt::ScreenKind::kOffscreen
                                                        : qt::ScreenKind::kNone;
  std::string platform;
  if (choice_ == Choice::kDetect) {
    const qt::DisplayChoice probe = qt::ProbeDisplay(
        [](const char* name) { return static_cast<const char*>(std::getenv(name)); },
        qt::QtHasPlatformPlugin);
    kind = probe.kind;
    reason_ = probe.reason;
    platform = probe.platform;
  }
  if (kind == qt::ScreenKind::kNone) {
    // With no display, open_ stays false and the screen is not reset.
    result_ = grNotDetected;
    return;
  }
  result_ = grOk;
  // The screen is reset before the window is made, so the window starts from the cleared raster
  // and the freshly reset keeper.
  ResetScreen(driver, mode);
  // A window that already exists is kept. CloseGraph resets window_, so InitGraph after a close
  // makes a new one.
  if (kind == qt::ScreenKind::kWindow && !window_) {
    qt::EnsurePrivateRuntimeFolder();
    // From here on, a toolkit failure ends the process through EndOnToolkitFailure, with the code
    // the toolkit passes.
    qt::StartToolkit(
        platform,
        [this](int code, const std::string& reason) { EndOnToolkitFailure(code, reason); },
        kClosedWhilePlaying);
    window_ = std::make_unique<ScreenWindow>(QString::fromStdString(title_), live_, keeper_, pacer_,
                                             clock_);
    window_->show();
    // Raising and activating apply only to a real display, not to Qt's offscreen platform.
    if (QGuiApplication::platformName() != "offscreen") {
      window_->raise();
      window_->activateWindow();
    }
    // The pacer starts from the reset virtual clock and the current real time, so pacing counts
    // from the window's appearance.
    pacer_.Start(clock_.Now(), RealNow());
    Pump();
  }
  open_ = true;
}

int ScreenDevice::GraphResult() {
  const int r = result_;
  result_ = grOk;
  return r;
}

std::string ScreenDevice::GraphErrorMsg(int code) {
  if (code == grOk) return "No error";
  // The probe's reason, when it gave one, explains the failure.
  if (code == grNotDetected) return reason_.empty() ? "Graphics hardware not detected" : reason_;
  return "Graphics error (" + std::to_string(code) + ")";
}

void ScreenDevice::Before(bool erases, const Area&) {
  // Only a window needs whole pictures, so offscreen drawing leaves the keeper untouched.
  if (window_) keeper_.BeforeDrawing(live_, erases, clock_.Now());
}

void ScreenDevice::After(std::int64_t pixels, bool fill) {
  // The clock is charged before pacing, so the pacer sees this operation's time.
  RasterScreen::After(pixels, fill);
  Pace();
}

void ScreenDevice::CountCommand() {
  clock_.RanCommand();
  Pace();
}

void ScreenDevice::CloseGraph() {
  if (!open_) return;
  open_ = false;
  if (displayLost_) {
    (void)window_.release();  // nothing more may be asked of a display that is gone
  } else if (window_) {
    window_.reset();
    // Processing events once more lets Qt handle the destroyed window.
    QCoreApplication::processEvents();
  }
}

void ScreenDevice::Pump() {
  QCoreApplication::processEvents();
  lastPump_ = RealNow();
  // Every pump records its real time for Pace. The display check can end the process, using the
  // final-key code when closing would count as the key.
  if (window_ && lastPump_ - lastWatch_ >= kWatchEvery) {
    lastWatch_ = lastPump_;
    if (qt::DisplayConnectionBroken()) {
      EndOnToolkitFailure(waitingForKey_ ? kClosedAtFinalKey : kClosedWhilePlaying,
                          "The display connection broke");
    }
    if (qt::NativeWindowGone(*window_)) {
      windowGone_ = true;
      qt::SilenceToolkit();  // destroying the widget now only brings Qt's complaints of it
    }
  }
}

void ScreenDevice::EndIfClosed(int code) {
  // Both a close by the user and a native window destroyed from outside end the program with the
  // given code.
  if (window_ && (window_->Closed() || windowGone_)) rt::Halt(code);
}

// The toolkit cannot go on: the message, the exit steps (graphics closed without asking the
// display anything more), and the end of the process with the code.
void ScreenDevice::EndOnToolkitFailure(int code, const std::string& reason) {
  // displayLost_ is set first, so a CloseGraph run by the exit steps releases the window instead
  // of destroying it through the lost display.
  displayLost_ = true;
  const rt::Console console = console_ ? *console_ : rt::Console();
  console.Err() << "Graphics error: " << rt::VisibleText(reason) << std::endl;
  if (exits_) exits_->RunExitSteps();
  console.Out().flush();
  console.Err().flush();
  qt::EndProcess(code);
}

void ScreenDevice::Pace() {
  if (!window_) return;
  // Without drawing's own pumps, a window that waits here still gets its events every 4 ms.
  if (RealNow() - lastPump_ >= kPumpEvery) Pump();
  EndIfClosed(kClosedWhilePlaying);
  // Sleeps last at most 2 ms, with a pump and a close check after each, so a long wait keeps the
  // window responsive. The loop ends once the pacer reports no wait.
  for (;;) {
    const Nanos wait = pacer_.Wait(clock_.Now(), RealNow());
    if (wait <= 0) return;
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(wait, kLongestSleep)));
    Pump();
    EndIfClosed(kClosedWhilePlaying);
  }
}

int ScreenDevice::ReadKey() {
  if (!window_) {
    // Without a window, one character is read from keyInput_; end of input is read as 0.
    const int c = keyInput_->get();
    return c == std::char_traits<char>::eof() ? 0 : c;
  }
  // The keeper is finished and the broken-connection code is switched, so closing the window or
  // losing the display now counts as the final key. Keys are polled every 5 ms.
  keeper_.Finish();
  window_->SetWaitingForKey(true);
  waitingForKey_ = true;
  qt::SetBrokenConnectionCode(kClosedAtFinalKey);
  for (;;) {
    Pump();
    EndIfClosed(kClosedAtFinalKey);
    if (auto key = window_->TakeKey()) {
      window_->SetWaitingForKey(false);
      waitingForKey_ = false;
      // The playing state is restored, so a later close ends the program as one closed while
      // playing.
      qt::SetBrokenConnectionCode(kClosedWhilePlaying);
      return *key;
    }
    std::this_thread::sleep_for(kKeyPoll);
  }
}

}  // namespace graph
