// The web page's screen: drawing on the raster with the window's time and picture rules.
#include "platform/graph/page_screen.h"

#include "platform/graph/palette.h"

namespace graph {

void PageScreen::InitGraph(int& driver, int& mode, const std::string&) {
  driver = 9;
  mode = 2;
  colour_ = 15;
  live_.Clear();
  keeper_.Reset(live_);
  clock_.Reset();
  commands_ = 0;
  open_ = true;
}

std::string PageScreen::GraphErrorMsg(int code) {
  return code == grOk ? "No error" : "Graphics error (" + std::to_string(code) + ")";
}

void PageScreen::Line(int x1, int y1, int x2, int y2) {
  if (!open_) return;
  Before(Ink(colour_) == 0);
  clock_.Drew(live_.Line(x1, y1, x2, y2, colour_));
}

void PageScreen::ClearDevice() {
  if (!open_) return;
  Before(true);
  clock_.Filled(live_.Clear());
}

void PageScreen::Rectangle(int left, int top, int right, int bottom) {
  if (!open_) return;
  Before(Ink(colour_) == 0);
  clock_.Drew(live_.Rectangle(left, top, right, bottom, colour_));
}

void PageScreen::Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  if (!open_) return;
  Before(Ink(colour_) == 0);
  clock_.Drew(live_.Ellipse(x, y, startAngle, endAngle, xRadius, yRadius, colour_));
}

void PageScreen::OutTextXY(int x, int y, const std::string& text) {
  if (!open_) return;
  Before(Ink(colour_) == 0);
  clock_.Drew(live_.Text(x, y, text, colour_));
}

bool PageScreen::PlaybackKey(int key, Nanos realNow) {
  switch (key) {
    case ' ':
      pacer_.TogglePause(clock_.Now(), realNow);
      keeper_.SetPaused(pacer_.Paused(), live_, clock_.Now());
      return true;
    case '+':
    case '=':
      pacer_.Faster(clock_.Now(), realNow);
      return true;
    case '-':
    case '_':
      pacer_.Slower(clock_.Now(), realNow);
      return true;
    case 'F':
    case 'f':
      keeper_.SetRaw(!keeper_.Raw());
      return true;
    default:
      return false;
  }
}

}  // namespace graph
