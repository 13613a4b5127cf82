// Test support: whole Zelmo runs in-process on a recording screen, and a scratch folder for the
// files they read.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "animator/interpreter.h"
#include "platform/graph/recording.h"
#include "platform/runtime/console.h"

struct ZelmoRun {
  int code = -1;
  std::string out, err;
  std::vector<std::string> calls;    // every screen call
  std::vector<std::string> drawing;  // the drawing calls only
  std::vector<std::uint8_t> pixels;  // the final screen, 640 x 480 colour numbers, row by row
};

// A scratch folder that is the working directory while it lives.
class ScratchDir {
 public:
  ScratchDir() {
    char tmpl[] = "/tmp/zelmo-test-XXXXXX";
    path_ = mkdtemp(tmpl);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_, old_;
};

// One run on a fresh recording screen: run(interpreter) returns the exit code.
template <class Run>
ZelmoRun RecordRun(Run run) {
  graph::RecordingDevice screen;
  std::ostringstream out, err;
  ZelmoRun r;
  {
    zelmo::Interpreter in(screen, rt::Console(out, err));
    r.code = run(in);
  }
  r.out = out.str();
  r.err = err.str();
  r.calls = screen.calls;
  r.drawing = screen.Drawing();
  const graph::Raster& raster = screen.raster();
  for (int y = 0; y < graph::Raster::kHeight; ++y)
    r.pixels.insert(r.pixels.end(), raster.Row(y), raster.Row(y) + graph::Raster::kWidth);
  return r;
}

// The whole program with these arguments.
inline ZelmoRun RunZelmoWith(const std::vector<std::string>& args) {
  return RecordRun([&](zelmo::Interpreter& in) { return in.RunProgram(args); });
}

// Plays the script from its text; objects it loads are read from the working folder.
inline ZelmoRun RunScriptText(const std::string& script) {
  return RecordRun([&](zelmo::Interpreter& in) { return in.RunText(script); });
}
