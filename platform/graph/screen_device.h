// The screen programs install: autodetects a window, an offscreen screen or none at InitGraph.
//
// All three draw into the same raster with the same virtual clock. A window (Qt) shows whole
// pictures at the display's refresh and paces the program so virtual time never runs ahead of
// real time; the program stays single-threaded and pumps the window's events whenever it draws or
// waits. An offscreen screen never waits and reads the final key from standard input. With no
// display, InitGraph fails and GraphErrorMsg says why. A window destroyed from outside ends the
// program as a closed one; a display connection that breaks, or Qt failing for good, ends it with
// "Graphics error: ..." after the exit steps (toolkit_guard.h).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/graph/pacer.h"
#include "platform/graph/raster_screen.h"
#include "platform/runtime/exit_codes.h"

namespace graph {

class ScreenWindow;

// Exit codes when the window is closed: while the script still plays, and while the program
// waits for its final key (closing then counts as that key).
inline constexpr int kClosedWhilePlaying = rt::exit_code::kClosedWhilePlaying;
inline constexpr int kClosedAtFinalKey = rt::exit_code::kDone;

class ScreenDevice : public RasterScreen {
 public:
  enum class Choice { kDetect, kWindow, kOffscreen };

  // title: the window's title, e.g. "Zelmo - demo.m3d".
  explicit ScreenDevice(std::string title, Choice choice = Choice::kDetect);
  ~ScreenDevice() override;

  void InitGraph(int& driver, int& mode, const std::string& path) override;
  int GraphResult() override;
  std::string GraphErrorMsg(int code) override;
  void CloseGraph() override;
  void AttachProgram(rt::ExitChain& exits, const rt::Console& console) override {
    exits_ = &exits;
    console_ = console;
  }
  int ReadKey() override;
  void CountCommand() override;

  // Renames the window (also once it is open), e.g. when the script's name is known.
  void SetTitle(const std::string& title);

  // Where the final key comes from without a window (standard input by default). End of input
  // counts as a key, read as 0.
  void SetKeyInput(std::istream* in) { keyInput_ = in; }

  bool InGraphicsMode() const { return open_; }
  // The open window, or nullptr (offscreen, text mode).
  ScreenWindow* window() const { return window_.get(); }

 private:
  // Around every drawing operation: whole-picture keeping before, time and pacing after.
  void Before(bool erases, const Area& where) override;
  void After(std::int64_t pixels, bool fill) override;
  void Pace();
  void Pump();
  void EndIfClosed(int code);
  [[noreturn]] void EndOnToolkitFailure(int code, const std::string& reason);

  std::string title_;
  Choice choice_;
  int result_ = grOk;
  std::string reason_;
  rt::ExitChain* exits_ = nullptr;  // the attached program's, for a toolkit failure
  std::optional<rt::Console> console_;
  Pacer pacer_;
  std::unique_ptr<ScreenWindow> window_;
  Nanos lastPump_ = 0;
  Nanos lastWatch_ = 0;
  bool waitingForKey_ = false;
  bool windowGone_ = false;   // the native window was destroyed from outside: ends as closed
  bool displayLost_ = false;  // the display connection is gone: Qt is not asked anything more
  std::istream* keyInput_;
};

}  // namespace graph
