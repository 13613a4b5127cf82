// One script on the web page: its run taken in slices that the pacer allows, its screen, its
// title line and its message. The same player runs natively, for tests and measurements.
//
// Scripts and object files live in the working folder (the page's in-memory file system), so a
// script finds its files by name exactly as the program does.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "animator/zelmo.h"
#include "platform/graph/page_screen.h"

namespace web {

using graph::Nanos;

class Player {
 public:
  enum class State { kPlaying, kWaitingForKey, kEnded };

  Player() = default;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Writes a file into the working folder, replacing one of the same name.
  static bool PutFile(const std::string& name, const std::string& bytes);

  // Starts name (e.g. "robot.m3d", written into the folder from text) from its beginning; a fresh
  // script also starts at speed x1, not paused (a re-run keeps the speed chosen).
  State Start(const std::string& name, const std::string& text, Nanos realNow, bool fresh = true);
  // Runs while the pacer lets the script go on, until realNow() reaches sliceEnd; checks the
  // clock every few commands.
  State Play(Nanos (*realNow)(), Nanos sliceEnd);
  // Runs, without pacing, until a command would start at or after virtual time t (the picture
  // the program shows at t) or the script waits for its key.
  State RunTo(Nanos t);
  // Paced playing goes on from where the run stands (after RunTo), as from now.
  void Resume(Nanos realNow) { screen_.StartPacing(realNow); }
  // A playback key, or the final key while the script waits for it (then every key is).
  void Key(int key, Nanos realNow);

  State state() const;
  graph::PageScreen& screen() { return screen_; }
  std::string Title() const;
  // What the program wrote (an error report), empty for a clean run.
  std::string Message() const { return console_.str(); }
  // The line an error names, 0 when the run has not failed.
  int ErrorLine() const;
  // Script commands run since the start.
  std::int64_t Commands() const { return screen_.commands(); }
  // The line of the last command run (the one that drew what the screen shows), 0 before any.
  int LastLine() const { return lastLine_; }

 private:
  bool Step();

  graph::PageScreen screen_;
  std::ostringstream console_;  // the run's console: what the program wrote
  std::unique_ptr<zelmo::SteppedRun> run_ =
      std::make_unique<zelmo::SteppedRun>(screen_, rt::Console(console_, console_));
  std::string name_;
  int lastLine_ = 0;
};

}  // namespace web
