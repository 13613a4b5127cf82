// Playback keys: the one key map of a playing screen (Space pauses and resumes, "+" and "-"
// double and halve the speed, "F" shows the raw screen), shared by the window and the page.
#pragma once

#include "platform/graph/frame_keeper.h"
#include "platform/graph/pacer.h"
#include "platform/graph/raster.h"
#include "platform/graph/virtual_clock.h"

namespace graph {

// Applies the playback key `key` (a character; the window's key codes for these keys are the
// same characters) to the pacer and the picture keeper at virtual time `virtualNow` and real time
// `realNow`. False, and nothing changed, for any other key.
bool ApplyPlaybackKey(int key, Pacer& pacer, FrameKeeper& keeper, const Raster& live,
                      Nanos virtualNow, Nanos realNow);

}  // namespace graph
