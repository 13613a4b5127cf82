// Device context: draws with pens on a framebuffer, clipped to a region, in the client area's
// coordinates. MoveTo and LineTo step lines with the project's one line algorithm.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>

#include "platform/desktop/framebuffer.h"
#include "platform/desktop/pen.h"

namespace desk {

class DeviceContext {
 public:
  // Draws on fb, only inside clip. It starts with the stock black pen at (0, 0).
  DeviceContext(Framebuffer& fb, const QRegion& clip);
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Selects pen and returns the pen it replaced; nullptr selects nothing and returns nullptr.
  PenHandle SelectObject(PenHandle pen);
  PenHandle CurrentPen() const { return pen_; }

  void MoveTo(int x, int y) { pos_ = QPoint(x, y); }
  // The line from the current position up to (x, y), without (x, y) itself, in the current
  // pen; the current position becomes (x, y).
  void LineTo(int x, int y);
  QPoint CurrentPosition() const { return pos_; }

 private:
  Framebuffer& fb_;
  QRegion clip_;
  QRect clipRect_;   // clip_'s bounding rectangle, inside the framebuffer
  bool clipIsRect_;  // clip_ is exactly clipRect_
  PenHandle pen_;
  QPoint pos_;
};

}  // namespace desk
