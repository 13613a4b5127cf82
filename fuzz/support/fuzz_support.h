// Fuzz support: a private scratch folder the targets write their inputs into, the screen whole
// runs play on (a raster with a virtual clock and a bound on it), and the checks every target
// applies to what a run prints.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/graph/virtual_clock.h"
#include "platform/runtime/exit_codes.h"
#include "platform/runtime/program.h"

namespace fuzz {

// Makes a fresh folder the working directory for the rest of the process: in memory (/dev/shm)
// where there is one, as every run writes its input there, else under TMPDIR.
inline void EnterScratchFolder() {
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string base = root / "ostra-fuzz-XXXXXX";
  if (!mkdtemp(base.data())) std::abort();
  std::filesystem::current_path(base);
  static const std::string folder = base;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

inline void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The exit code a run gets when the virtual clock passes the bound: a script that loops for
// ever is legitimate, the bound ends it.
inline constexpr int kTimeBound = 250;

// A 640 x 480, 16-colour screen that draws into a raster and charges the virtual clock for
// every pixel and command; past the bound it ends the program with kTimeBound.
class BoundedScreen : public graph::Device {
 public:
  explicit BoundedScreen(graph::Nanos bound) : bound_(bound) {}

  void InitGraph(int& driver, int& mode, const std::string&) override {
    driver = 9;
    mode = 2;
    open_ = true;
    colour_ = 15;
    clock_.Reset();  // one screen serves run after run
    clock_.Filled(raster_.Clear());
  }
  int GraphResult() override { return graph::grOk; }
  std::string GraphErrorMsg(int) override { return "No error"; }
  int GetMaxX() override { return 639; }
  int GetMaxY() override { return 479; }
  int GetMaxColor() override { return 15; }
  void SetColor(int colour) override { colour_ = colour; }
  void Line(int x1, int y1, int x2, int y2) override {
    Drew(raster_.Line(x1, y1, x2, y2, colour_));
  }
  void ClearDevice() override {
    clock_.Filled(raster_.Clear());
    Check();
  }
  void Rectangle(int l, int t, int r, int b) override {
    Drew(raster_.Rectangle(l, t, r, b, colour_));
  }
  void Ellipse(int x, int y, int a0, int a1, int rx, int ry) override {
    Drew(raster_.Ellipse(x, y, a0, a1, rx, ry, colour_));
  }
  void OutTextXY(int x, int y, const std::string& text) override {
    Drew(raster_.Text(x, y, text, colour_));
  }
  void CloseGraph() override { open_ = false; }
  int ReadKey() override { return ' '; }
  void CountCommand() override {
    clock_.RanCommand();
    Check();
  }

  bool open() const { return open_; }

 private:
  void Drew(std::int64_t pixels) {
    clock_.Drew(pixels);
    Check();
  }
  void Check() {
    if (clock_.Now() > bound_) rt::Halt(kTimeBound);
  }

  graph::Nanos bound_;
  graph::VirtualClock clock_;
  graph::Raster raster_;
  bool open_ = false;
  int colour_ = 15;
};

// Every exit code a run may end with; anything else is a finding.
inline bool KnownExitCode(int code) {
  switch (code) {
    case rt::exit_code::kDone:
    case rt::exit_code::kUsage:
    case rt::exit_code::kNotFound:
    case rt::exit_code::kScriptError:
    case rt::exit_code::kDivisionByZero:
    case rt::exit_code::kFloatingOverflow:
    case rt::exit_code::kInvalidOperation:
    case kTimeBound:
      return true;
    default:
      return false;
  }
}

// What a run prints reaches a terminal: no control character but the line end, no DEL.
inline bool PrintableForTerminal(std::string_view text) {
  for (unsigned char c : text) {
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
  }
  return true;
}

}  // namespace fuzz
