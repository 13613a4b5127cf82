// Device context: pen selection and clipped lines without their end pixel.
#include "platform/desktop/device_context.h"

#include <cstdint>

#include "platform/graph/line_points.h"

namespace desk {

// Draws one-pixel lines in the selected pen on a framebuffer, clipped to a region that is first
// cut to the framebuffer's bounds. The bounding rectangle and the one-rectangle flag let LineTo
// test most points cheaply.
DeviceContext::DeviceContext(Framebuffer& fb, const QRegion& clip)
    : fb_(fb),
      clip_(clip & QRect(QPoint(0, 0), fb.Size())),
      clipRect_(clip_.boundingRect()),
      clipIsRect_(clip_.rectCount() <= 1),
      pen_(GetStockObject(StockObject::BlackPen)) {}

PenHandle DeviceContext::SelectObject(PenHandle pen) {
  if (!pen) return nullptr;
  PenHandle old = pen_;
  pen_ = pen;
  return old;
}

void DeviceContext::LineTo(int x, int y) {
  const QPoint from = pos_;
  pos_ = QPoint(x, y);
  // An empty clip still moves the current position but draws nothing.
  if (clipRect_.isEmpty()) return;
  const Rgb ink = pen_->colour;
  graph::ForEachLinePointBeforeEnd(
      from.x(), from.y(), x, y, fb_.Width(), fb_.Height(), [&](std::int64_t px, std::int64_t py) {
        const QPoint p(static_cast<int>(px), static_cast<int>(py));
        // The full region test runs only for a clip of several rectangles, and only for points
        // inside its bounding box.
        if (!clipRect_.contains(p) || (!clipIsRect_ && !clip_.contains(p))) return;
        fb_.Set(p.x(), p.y(), ink);
      });
}

}  // namespace desk
