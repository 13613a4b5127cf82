// Test support: whole Zelmo runs in-process on a recording screen, in a scratch folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "animator/zelmo.h"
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

inline ZelmoRun RunZelmoWith(const std::vector<std::string>& args) {
  graph::RecordingDevice screen;
  graph::Install(&screen);
  std::ostringstream out, err;
  rt::SetConsole(out, err);
  ZelmoRun r;
  r.code = zelmo::RunZelmo(args);
  rt::SetConsole(std::cout, std::cerr);
  graph::Install(nullptr);
  r.out = out.str();
  r.err = err.str();
  r.calls = screen.calls;
  r.drawing = screen.Drawing();
  const graph::Raster& raster = screen.raster();
  for (int y = 0; y < graph::Raster::kHeight; ++y)
    r.pixels.insert(r.pixels.end(), raster.Row(y), raster.Row(y) + graph::Raster::kWidth);
  return r;
}

// Writes the script to test.m3d in the scratch folder and plays it.
inline ZelmoRun RunScriptText(const ScratchDir& dir, const std::string& script) {
  dir.Write("test.m3d", script);
  return RunZelmoWith({"test.m3d"});
}
