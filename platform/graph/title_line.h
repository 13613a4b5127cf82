// The screen's title line: the program's title and the playback state, as the window and the
// web page both show it.
#pragma once

#include <string>

#include "platform/graph/frame_keeper.h"
#include "platform/graph/pacer.h"

namespace graph {

// "Zelmo - demo.m3d", then the playback state in brackets when there is one, e.g.
// "Zelmo - demo.m3d [speed x2, paused, raw]", or "Zelmo - demo.m3d [press a key]" while the
// program waits for its final key.
std::string TitleLine(const std::string& title, const Pacer& pacer, const FrameKeeper& keeper,
                      bool waitingForKey);

}  // namespace graph
