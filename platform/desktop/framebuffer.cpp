// Framebuffer: resizing with the shared part kept, and filling regions.
#include "platform/desktop/framebuffer.h"

#include <QPainter>

namespace desk {

namespace {

// Keeps a window's client-area picture as an RGB888 image. Resize builds a new image filled with
// the given colour and paints the old image at its top-left corner. Fill paints only the parts of
// a region that lie inside the image.
QColor ToQColor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

}  // namespace

void Framebuffer::Resize(QSize size, Rgb fill) {
  if (size == image_.size()) return;
  QImage next;
  if (size.width() > 0 && size.height() > 0) next = QImage(size, QImage::Format_RGB888);
  // A zero or negative size, or an image QImage could not allocate, leaves an empty image, which
  // Fill then ignores.
  if (next.isNull()) {
    image_ = QImage();
    return;
  }
  next.fill(ToQColor(fill));
  if (!image_.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
}

void Framebuffer::Fill(const QRegion& region, Rgb colour) {
  if (image_.isNull()) return;
  QPainter p(&image_);
  const QRegion inside = region & QRect(QPoint(0, 0), image_.size());
  for (const QRect& r : inside) p.fillRect(r, ToQColor(colour));
}

}  // namespace desk
