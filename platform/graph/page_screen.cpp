// The web page's screen: drawing on the raster with the window's time and picture rules.
#include "platform/graph/page_screen.h"

#include "platform/graph/playback.h"

namespace graph {

void PageScreen::InitGraph(int& driver, int& mode, const std::string&) {
  ResetScreen(driver, mode);
  open_ = true;
  commands_ = 0;
}

bool PageScreen::PlaybackKey(int key, Nanos realNow) {
  return ApplyPlaybackKey(key, pacer_, keeper_, live_, clock_.Now(), realNow);
}

}  // namespace graph
