// The web page's screen: drawing on the raster with the window's time and picture rules.
#include "platform/graph/page_screen.h"

namespace graph {

void PageScreen::InitGraph(int& driver, int& mode, const std::string&) {
  ResetScreen(driver, mode);
  open_ = true;
  commands_ = 0;
}

std::string PageScreen::GraphErrorMsg(int code) {
  return code == grOk ? "No error" : "Graphics error (" + std::to_string(code) + ")";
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
