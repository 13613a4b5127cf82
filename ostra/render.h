// ostra render: a script's run as a viewer of the window would have seen it, as an animated
// GIF, an MP4 or WebM video, the final picture as a PNG, or numbered PNG frames.
#pragma once

#include <iosfwd>
#include <string>

namespace ostra {

class WorkPool;

// The widest margin --crop takes.
inline constexpr int kWidestMargin = 200;

struct RenderOptions {
  int fps = 30;            // samples a second of playing time, 1 to 50
  double speed = 1.0;      // virtual seconds played per second
  int scale = 1;           // every pixel as scale x scale
  double maxSeconds = 60;  // virtual seconds after which a run is stopped
  bool raw = false;        // the live screen, flicker and all
  bool progress = false;   // a progress line (on a terminal)
  bool quiet = false;      // no summary line
  int jobs = 1;            // threads compressing frames (1: on the playing thread)
  int crf = -1;            // video quality, lower is better; -1: the format's default
  bool lossless = false;   // WebM: VP9 lossless, the colours exactly
  bool crop = false;       // only what the whole run draws, and `margin` pixels around it
  int margin = 8;          // screen pixels around it, before scaling (0 to kWidestMargin)
};

enum class OutputKind { kGif, kPng, kFrames, kMp4, kWebm };

// .gif, .png, .mp4 and .webm by the name's ending (any case); anything else is a folder of
// frames.
OutputKind KindOf(const std::string& out);

// The hundredths of a second at which sample k starts: the delays 3, 3, 4, ... at 30 a second
// keep the total on the clock.
long StartHundredths(long sample, int fps);

// The last picture stays this long before a GIF starts over.
inline constexpr int kHoldSeconds = 1;

// Renders one script to out. With options.crop the script is played twice: first silently, to
// find what it draws. Reports go to err: Zelmo's own reports of the run, whether the
// bound was hit, where the frames went. Returns Zelmo's exit code; ToolError when the output
// cannot be written or the script is not text. Frames are compressed on pool when one is handed
// in, else on a pool of options.jobs threads (none for 1).
int RenderScript(const std::string& script, const std::string& out, OutputKind kind,
                 const RenderOptions& options, std::ostream& err, WorkPool* pool = nullptr);

}  // namespace ostra
