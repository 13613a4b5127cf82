// Framebuffer: the 24-bit picture of a window's client area that its device contexts draw on and
// the window shows.
#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

#include "platform/desktop/pen.h"

namespace desk {

class Framebuffer {
 public:
  // A new size; the pixels both sizes share stay, the rest are `fill`. A size whose picture
  // cannot be had (too large for memory) leaves an empty framebuffer.
  void Resize(QSize size, Rgb fill);
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  QSize Size() const { return image_.size(); }

  void Fill(const QRegion& region, Rgb colour);
  // Unchecked: 0 <= x < Width(), 0 <= y < Height().
  void Set(int x, int y, Rgb c) {
    uchar* p = image_.scanLine(y) + 3 * x;
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
  }
  Rgb At(int x, int y) const {
    const uchar* p = image_.constScanLine(y) + 3 * x;
    return Rgb{p[0], p[1], p[2]};
  }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;  // Format_RGB888
};

}  // namespace desk
