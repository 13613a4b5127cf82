// Device-context back end of Rotawin's object library: Show, Hide and Draw take the device
// context; edges are MoveTo / LineTo in its current pen; Show and Hide select the stock black and
// white pens and put back the pen they replaced.
#pragma once

#include <cstdint>

#include "lib3d/geometry/projection.h"
#include "lib3d/geometry/vec3.h"
#include "platform/desktop/device_context.h"

namespace obj::draw {

// The device context with the projection and the screen size the objects are placed with.
struct DcTarget {
  desk::DeviceContext& dc;
  const geo::Projection& projection;
  const geo::Viewport& viewport;
};

// Show, Hide and Draw take the device context they draw on:
//   void Show(const DcTarget& target), void Hide(const DcTarget& target),
//   void Draw(const DcTarget& target)
using Target = const DcTarget&;

// Selects a stock pen for its lifetime, then the pen it replaced.
class StockPen {
 public:
  StockPen(desk::DeviceContext& dc, desk::StockObject pen)
      : dc_(dc), old_(dc.SelectObject(desk::GetStockObject(pen))) {}
  ~StockPen() { dc_.SelectObject(old_); }
  StockPen(const StockPen&) = delete;
  StockPen& operator=(const StockPen&) = delete;

 private:
  desk::DeviceContext& dc_;
  desk::PenHandle old_;
};

// Show draws black whatever the object's colour.
class ShowPen : public StockPen {
 public:
  ShowPen(const DcTarget& t, std::uint16_t) : StockPen(t.dc, desk::StockObject::BlackPen) {}
};

class HidePen : public StockPen {
 public:
  explicit HidePen(const DcTarget& t) : StockPen(t.dc, desk::StockObject::WhitePen) {}
};

inline void Line(const DcTarget& t, const geo::ScreenPoint& from, const geo::ScreenPoint& to) {
  t.dc.MoveTo(from.x, from.y);
  t.dc.LineTo(to.x, to.y);
}

}  // namespace obj::draw
