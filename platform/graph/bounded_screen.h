// The bounded screen: Zelmo's screen with no window and no pictures kept, only the raster and the
// virtual clock, and a bound on the clock past which the program ends with a given exit code.
// For runs that must end whatever the script does (the fuzz targets).
#pragma once

#include <cstdint>
#include <string>

#include "platform/graph/raster_screen.h"
#include "platform/runtime/program.h"

namespace graph {

class BoundedScreen : public RasterScreen {
 public:
  BoundedScreen(Nanos bound, int boundCode) : bound_(bound), boundCode_(boundCode) {}

  // One screen serves run after run: each start clears it and restarts the clock.
  void InitGraph(int& driver, int& mode, const std::string&) override {
    ResetScreen(driver, mode);
    open_ = true;
  }
  int ReadKey() override { return ' '; }
  void CountCommand() override {
    clock_.RanCommand();
    Check();
  }

  bool open() const { return open_; }

 private:
  void Before(bool, const Area&) override {}
  void After(std::int64_t pixels, bool fill) override {
    RasterScreen::After(pixels, fill);
    Check();
  }
  void Check() {
    if (clock_.Now() > bound_) rt::Halt(boundCode_);
  }

  Nanos bound_;
  int boundCode_;
};

}  // namespace graph
