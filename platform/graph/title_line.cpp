// The screen's title line.
#include "platform/graph/title_line.h"

namespace graph {

std::string TitleLine(const std::string& title, const Pacer& pacer, const FrameKeeper& keeper,
                      bool waitingForKey) {
  // Waiting for the key replaces the whole playback state.
  if (waitingForKey) return title + " [press a key]";
  std::string state;
  // The parts are joined with ", ": speed, then paused, then raw, each only when it applies.
  auto add = [&](const std::string& part) { state += (state.empty() ? "" : ", ") + part; };
  if (pacer.SpeedStep() != 0) add("speed " + pacer.SpeedText());
  if (pacer.Paused()) add("paused");
  if (keeper.Raw()) add("raw");
  return state.empty() ? title : title + " [" + state + "]";
}

}  // namespace graph
