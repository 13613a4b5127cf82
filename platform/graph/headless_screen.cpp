// The headless screen: drawing on the raster, the virtual clock, sampling and the bound.
#include "platform/graph/headless_screen.h"

#include <cmath>

#include "platform/runtime/program.h"

namespace graph {

HeadlessScreen::HeadlessScreen(double period, Nanos bound, bool raw, Sink sink)
    : period_(period), bound_(bound), sink_(std::move(sink)) {
  keeper_.SetRaw(raw);
}

void HeadlessScreen::InitGraph(int& driver, int& mode, const std::string&) {
  ResetScreen(driver, mode);
  open_ = true;
  next_ = 0;
  sincePicture_ = DirtyBox::Whole();
  sinceCopy_ = DirtyBox{};
}

Nanos HeadlessScreen::Time(std::int64_t sample) const {
  // Sample k is due at k times the period, rounded to whole nanoseconds; for example, a period of
  // 40'000'000 puts sample 3 at 120'000'000.
  return std::llround(static_cast<double>(sample) * period_);
}

void HeadlessScreen::Sample() {
  const graph::FrameKeeper::Frame frame = keeper_.Present(live_, clock_.Now());
  // A picture that is not fresh is the same one handed on last time, so nothing has changed.
  DirtyBox changed = frame.fresh ? sincePicture_ : DirtyBox{};
  if (next_ == 0) changed = DirtyBox::Whole();
  sink_(*frame.picture, next_, changed);
  // After a fresh live picture, nothing differs yet from what was handed on. After the keeper's
  // copy, the next picture can differ wherever drawing happened since that copy was taken.
  if (frame.fresh) sincePicture_ = frame.picture == &live_ ? DirtyBox{} : sinceCopy_;
  ++next_;
}

void HeadlessScreen::SampleBefore(Nanos until) {
  while (Time(next_) < until) Sample();
}

void HeadlessScreen::Before(bool erases, const Area& where) {
  const bool unsynced = erases && live_.AnyChanged();
  keeper_.BeforeDrawing(live_, erases, clock_.Now());
  // If the keeper has just synced the pending changes into its copy, the copy now matches live.
  // The current operation's area is added only afterwards, because it is drawn after the copy.
  if (unsynced && !live_.AnyChanged()) sinceCopy_ = DirtyBox{};
  sincePicture_.Add(where.x0, where.y0, where.x1, where.y1);
  sinceCopy_.Add(where.x0, where.y0, where.x1, where.y1);
}

int HeadlessScreen::ReadKey() {
  keeper_.Finish();
  return ' ';
}

void HeadlessScreen::After(std::int64_t pixels, bool fill) {
  RasterScreen::After(pixels, fill);
  Tick();
}

void HeadlessScreen::Tick() {
  const bool over = bound_ > 0 && clock_.Now() > bound_;
  // Once past the bound, samples up to and including the bound's moment are handed on before the
  // halt.
  SampleBefore(over ? bound_ + 1 : clock_.Now());
  if (over) {
    hitBound_ = true;
    rt::Halt(0);
  }
}

void HeadlessScreen::CountCommand() {
  clock_.RanCommand();
  Tick();
}

void HeadlessScreen::Finish(std::int64_t samples) {
  keeper_.Finish();
  for (std::int64_t i = 0; i < samples; ++i) Sample();
}

}  // namespace graph
