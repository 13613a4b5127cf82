// Cropping a render: the part of the screen a whole run draws on, with a margin around it.
#pragma once

#include <algorithm>

#include "platform/graph/dirty_box.h"
#include "platform/graph/raster.h"

namespace ostra {

// The smallest rectangle holding every drawn pixel (any colour but the background, 0) of the
// pictures added so far.
class DrawnArea {
 public:
  // A picture that differs from the one added before it at most within `changed` (the whole
  // screen for the first).
  void Add(const graph::Raster& picture, const graph::DirtyBox& changed);
  const graph::DirtyBox& Box() const { return box_; }

 private:
  graph::DirtyBox box_;
};

// The part of both rectangles that lies in each; empty when they do not meet. Inline: the video
// module uses it and links nothing of the toolkit.
inline graph::DirtyBox Clip(const graph::DirtyBox& box, const graph::DirtyBox& to) {
  graph::DirtyBox c;
  const int left = std::max(box.left, to.left), right = std::min(box.right, to.right);
  const int top = std::max(box.top, to.top), bottom = std::min(box.bottom, to.bottom);
  if (box.Empty() || to.Empty() || left > right || top > bottom) return c;
  c.Add(left, top, right, bottom);
  return c;
}

// What a writer shows of the screen: crop within the screen, or the whole screen where nothing of
// crop is on it. Every writer takes its rectangle through this, so a bad one never reaches a row.
inline graph::DirtyBox ShownPart(const graph::DirtyBox& crop) {
  const graph::DirtyBox on = Clip(crop, graph::DirtyBox::Whole());
  return on.Empty() ? graph::DirtyBox::Whole() : on;
}

// What a cropped render writes: drawn widened by `margin` pixels on every side, within the
// screen; the whole screen when nothing was drawn.
graph::DirtyBox CropRectangle(const graph::DirtyBox& drawn, int margin);

}  // namespace ostra
