// The headless screen: drawing on the raster, the virtual clock, sampling and the bound.
#include "tools/ostra/headless_screen.h"

#include <cmath>
#include <cstdlib>

#include "platform/graph/palette.h"
#include "platform/runtime/program.h"

namespace ostra {

// period_ is the virtual nanoseconds between samples and bound_ is the virtual time limit (0 or
// less means none). sink_ receives every sample; raw goes to the frame keeper.
HeadlessScreen::HeadlessScreen(double period, graph::Nanos bound, bool raw, Sink sink)
    : period_(period), bound_(bound), sink_(std::move(sink)) {
  keeper_.SetRaw(raw);
}

// Resets the raster, keeper, clock and sample counter, and marks the whole screen as changed for
// the next picture. Drawing calls return at once until open_ is set here.
void HeadlessScreen::InitGraph(int& driver, int& mode, const std::string&) {
  driver = 9;
  mode = 2;
  colour_ = 15;
  live_.Clear();
  keeper_.Reset(live_);
  clock_.Reset();
  next_ = 0;
  sincePicture_ = DirtyBox::Whole();
  sinceCopy_ = DirtyBox{};
  open_ = true;
}

int HeadlessScreen::GraphResult() {
  return graph::grOk;
}

std::string HeadlessScreen::GraphErrorMsg(int code) {
  return code == graph::grOk ? "No error" : "Graphics error (" + std::to_string(code) + ")";
}

// Sample n falls at n x period_ nanoseconds, rounded; with a period of 20,000,000, sample 3 is at
// 60,000,000.
graph::Nanos HeadlessScreen::Time(std::int64_t sample) const {
  return std::llround(static_cast<double>(sample) * period_);
}

// A changed area goes to the sink only when the picture is fresh, and sample 0 always sends the
// whole screen. After a fresh picture, the area starts again: empty when the live raster itself
// was shown, otherwise what has been drawn since the copy.
void HeadlessScreen::Sample() {
  const graph::FrameKeeper::Frame frame = keeper_.Present(live_, clock_.Now());
  DirtyBox changed = frame.fresh ? sincePicture_ : DirtyBox{};
  if (next_ == 0) changed = DirtyBox::Whole();
  sink_(*frame.picture, next_, changed);
  if (frame.fresh) sincePicture_ = frame.picture == &live_ ? DirtyBox{} : sinceCopy_;
  ++next_;
}

void HeadlessScreen::SampleBefore(graph::Nanos until) {
  while (Time(next_) < until) Sample();
}

// If an erasing draw finds rows changed and the keeper's BeforeDrawing leaves none changed, the
// copy now matches the live raster, so sinceCopy_ starts empty again.
void HeadlessScreen::Before(bool erases, long x0, long y0, long x1, long y1) {
  auto anyChanged = [this] {
    for (int y = 0; y < graph::Raster::kHeight; ++y) {
      if (live_.RowChanged(y)) return true;
    }
    return false;
  };
  const bool unsynced = erases && anyChanged();
  keeper_.BeforeDrawing(live_, erases, clock_.Now());
  if (unsynced && !anyChanged()) sinceCopy_ = DirtyBox{};
  sincePicture_.Add(x0, y0, x1, y1);
  sinceCopy_.Add(x0, y0, x1, y1);
}

// There is no keyboard: the keeper is finished and a space is answered.
int HeadlessScreen::ReadKey() {
  keeper_.Finish();
  return ' ';
}

void HeadlessScreen::After(std::int64_t pixels, bool fill) {
  if (fill) {
    clock_.Filled(pixels);
  } else {
    clock_.Drew(pixels);
  }
  Tick();
}

void HeadlessScreen::Tick() {
  // Once the clock passes bound_, samples are taken up to and including bound_, hitBound_ is
  // recorded and the program halts with 0.
  const bool over = bound_ > 0 && clock_.Now() > bound_;
  SampleBefore(over ? bound_ + 1 : clock_.Now());
  if (over) {
    hitBound_ = true;
    rt::Halt(0);
  }
}

void HeadlessScreen::Line(int x1, int y1, int x2, int y2) {
  if (!open_) return;
  Before(graph::Ink(colour_) == 0, x1, y1, x2, y2);
  After(live_.Line(x1, y1, x2, y2, colour_), false);
}

void HeadlessScreen::ClearDevice() {
  if (!open_) return;
  Before(true, 0, 0, graph::Raster::kWidth - 1, graph::Raster::kHeight - 1);
  After(live_.Clear(), true);
}

void HeadlessScreen::Rectangle(int left, int top, int right, int bottom) {
  if (!open_) return;
  Before(graph::Ink(colour_) == 0, left, top, right, bottom);
  After(live_.Rectangle(left, top, right, bottom, colour_), false);
}

void HeadlessScreen::Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  if (!open_) return;
  // The absolute radii plus one make the box cover negative radii and the outline's edge pixels.
  const long rx = std::labs(xRadius) + 1, ry = std::labs(yRadius) + 1;
  Before(graph::Ink(colour_) == 0, x - rx, y - ry, x + rx, y + ry);
  After(live_.Ellipse(x, y, startAngle, endAngle, xRadius, yRadius, colour_), false);
}

void HeadlessScreen::OutTextXY(int x, int y, const std::string& text) {
  if (!open_) return;
  // Each character takes an 8 x 8 cell; "AB" at (10, 20) marks 10..25 by 20..27.
  Before(graph::Ink(colour_) == 0, x, y, x + 8L * static_cast<long>(text.size()) - 1, y + 7);
  After(live_.Text(x, y, text, colour_), false);
}

void HeadlessScreen::CountCommand() {
  clock_.RanCommand();
  Tick();
}

void HeadlessScreen::Finish(std::int64_t samples) {
  keeper_.Finish();
  for (std::int64_t i = 0; i < samples; ++i) Sample();
}

}  // namespace ostra
