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

// A scratch folder, removed with everything in it when it goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    char tmpl[] = "/tmp/zelmo-test-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

// A scratch folder that is the working directory while it lives, for what the command line
// names.
class ScratchDir : public ScratchFolder {
 public:
  ScratchDir() : old_(std::filesystem::current_path()) { std::filesystem::current_path(path()); }
  ~ScratchDir() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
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

// Plays the script from its text; objects it loads are found in the working folder, then in
// the script's folder.
inline ZelmoRun RunScriptText(const std::string& script, const std::string& scriptFolder = "") {
  return RecordRun([&](zelmo::Interpreter& in) {
    in.scriptFolder = scriptFolder;
    return in.RunText(script);
  });
}
