// Test device-context back end: a context that logs pen selections and line calls, so that the
// object library's device-context build is compiled and checked before a real one exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib3d/geometry/projection.h"
#include "lib3d/geometry/vec3.h"

namespace obj::draw {

struct TestDc {
  std::vector<std::string> calls;
  std::string pen = "pen0";
  geo::Projection projection;
  geo::Viewport viewport;
};

// Show, Hide and Draw take the logging context: void Show(TestDc& target), and so on.
using Target = TestDc&;

// Selects a stock pen for its lifetime, then the one it replaced.
class StockPen {
 public:
  StockPen(TestDc& dc, const std::string& pen) : dc_(dc), old_(dc.pen) { Select(pen); }
  ~StockPen() { Select(old_); }
  StockPen(const StockPen&) = delete;
  StockPen& operator=(const StockPen&) = delete;

 private:
  void Select(const std::string& pen) {
    dc_.pen = pen;
    dc_.calls.push_back("SelectObject(" + pen + ")");
  }
  TestDc& dc_;
  std::string old_;
};

class ShowPen : public StockPen {
 public:
  ShowPen(TestDc& dc, std::uint16_t) : StockPen(dc, "BLACK_PEN") {}
};

class HidePen : public StockPen {
 public:
  explicit HidePen(TestDc& dc) : StockPen(dc, "WHITE_PEN") {}
};

inline void Line(TestDc& dc, const geo::ScreenPoint& from, const geo::ScreenPoint& to) {
  dc.calls.push_back("MoveTo(" + std::to_string(from.x) + "," + std::to_string(from.y) + ")");
  dc.calls.push_back("LineTo(" + std::to_string(to.x) + "," + std::to_string(to.y) + ")");
}

}  // namespace obj::draw
