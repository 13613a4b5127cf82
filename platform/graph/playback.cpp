// Playback keys: what each does to the pacer and the picture keeper.
#include "platform/graph/playback.h"

namespace graph {

bool ApplyPlaybackKey(int key, Pacer& pacer, FrameKeeper& keeper, const Raster& live,
                      Nanos virtualNow, Nanos realNow) {
  switch (key) {
    case ' ':
      pacer.TogglePause(virtualNow, realNow);
      keeper.SetPaused(pacer.Paused(), live, virtualNow);
      return true;
    case '+':
    case '=':
      pacer.Faster(virtualNow, realNow);
      return true;
    case '-':
    case '_':
      pacer.Slower(virtualNow, realNow);
      return true;
    case 'F':
    case 'f':
      keeper.SetRaw(!keeper.Raw());
      return true;
    default:
      return false;
  }
}

}  // namespace graph
