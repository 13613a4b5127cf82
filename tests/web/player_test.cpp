// The web page's player, run natively: errors and their line, pictures at a virtual time equal to
// the program's, slices that keep to the pacer and the slice's end, keys and the title line.
#include "web/engine/player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/graph/recording.h"
#include "platform/runtime/console.h"
#include "tests/animator/zelmo_run.h"

namespace {

using graph::Nanos;
using web::Player;

constexpr Nanos kMs = 1'000'000;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The recorder's screen just before the first command that starts at or after t.
class RecorderAt : public graph::RecordingDevice {
 public:
  explicit RecorderAt(Nanos t) : t_(t) {}
  void CountCommand() override {
    if (clock().Now() >= t_ && !taken) {
      picture = raster();
      taken = true;
    }
    RecordingDevice::CountCommand();
  }
  graph::Raster picture;
  bool taken = false;

 private:
  Nanos t_;
};

TEST(Player, ErrorNamesItsLineAndEndsTheRun) {
  const struct {
    const char* script;
    int line;
    const char* says;
  } cases[] = {
      {"E1 l nothing\n", 1, "Can not load nothing.3d2"},
      {"C\nW\nE1 l missing P\nW\n", 3, "Zelmo error detected in line 3"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    Player player;
    EXPECT_EQ(player.Start("test.m3d", c.script, 0), Player::State::kPlaying);
    EXPECT_EQ(player.RunTo(1000 * kMs), Player::State::kEnded);
    EXPECT_EQ(player.ErrorLine(), c.line) << c.script;
    EXPECT_NE(player.Message().find(c.says), std::string::npos) << player.Message();
  }
}

TEST(Player, PictureAtATimeIsTheProgramsPicture) {
  ScratchDir dir;
  const std::filesystem::path examples = OSTRA_EXAMPLES_DIR;
  for (const auto& f : std::filesystem::directory_iterator(examples)) {
    const std::string name = f.path().filename().string();
    if (f.is_regular_file() && name.find(".3d") != std::string::npos)
      dir.Write(name, ReadFile(f.path()));
  }
  for (const char* script : {"turning_box.m3d", "robot.m3d"}) {
    const std::string text = ReadFile(examples / script);
    for (Nanos t : {Nanos{0}, 250 * kMs, 1234 * kMs}) {
      Player player;
      player.Start(script, text, 0);
      player.RunTo(t);
      RecorderAt recorder(t);
      std::ostringstream sink;
      EXPECT_EQ(zelmo::RunZelmo(recorder, {script}, rt::Console(sink, sink)), 0);
      ASSERT_TRUE(recorder.taken) << script << " at " << t;
      EXPECT_GE(player.screen().clock().Now(), t);
      EXPECT_TRUE(player.screen().raster() == recorder.picture) << script << " at " << t;
    }
  }
}

Nanos g_now = 0;
Nanos FakeNow() {
  return g_now;
}

TEST(Player, SliceKeepsToThePacerAndToItsEnd) {
  ScratchDir dir;
  Player player;
  player.Start("test.m3d", "> 30000 C W !LINE(0, 0, 639, 479) <\n", 0);
  // Real time 50 ms after the start: virtual time may reach 50 ms and one command beyond.
  g_now = 50 * kMs;
  EXPECT_EQ(player.Play(FakeNow, 1000 * kMs), Player::State::kPlaying);
  const Nanos reached = player.screen().clock().Now();
  EXPECT_GE(reached, 50 * kMs);
  EXPECT_LT(reached, 60 * kMs);
  // A slice whose end has come runs nothing, however far behind the script is.
  g_now = 90 * kMs;
  player.Play(FakeNow, 80 * kMs);
  EXPECT_EQ(player.screen().clock().Now(), reached);
}

TEST(Player, KeysAndTitle) {
  ScratchDir dir;
  Player player;
  player.Start("test.m3d", "C W !LINE(0, 0, 9, 9)\n", 0);
  EXPECT_EQ(player.Title(), "Zelmo - test.m3d");
  player.Key('+', 0);
  player.Key(' ', 0);
  player.Key('F', 0);
  EXPECT_EQ(player.Title(), "Zelmo - test.m3d [speed x2, paused, raw]");
  // While paused nothing runs.
  EXPECT_EQ(player.Play(FakeNow, INT64_MAX), Player::State::kPlaying);
  EXPECT_EQ(player.screen().clock().Now(), 0);
  player.Key('-', 0);
  player.Key(' ', 0);
  player.Key('f', 0);
  EXPECT_EQ(player.RunTo(1000 * kMs), Player::State::kWaitingForKey);
  EXPECT_EQ(player.Title(), "Zelmo - test.m3d [press a key]");
  player.Key('x', 0);
  EXPECT_EQ(player.state(), Player::State::kEnded);
  EXPECT_EQ(player.Title(), "Zelmo - test.m3d");
  EXPECT_EQ(player.ErrorLine(), 0);
  EXPECT_EQ(player.Message(), "");
}

}  // namespace

namespace {

// The line of the last command run, for the timeline: commands on their own lines, blank and
// comment lines between them never counted.
TEST(Player, LastLineIsTheLastCommandsLine) {
  ScratchDir dir;
  Player player;
  player.Start("test.m3d", "C\n\n\\ a comment\nW !LINE(0, 0, 639, 479)\n\n> 999 P <\n", 0);
  EXPECT_EQ(player.LastLine(), 0);
  struct Case {
    Nanos at;
    int line;
  };
  // C at 0 (and its clear's 7.7 ms), W and the line from about 7.7 ms on.
  for (const Case c : {Case{1 * kMs, 1}, Case{9 * kMs, 4}}) {
    player.RunTo(c.at);
    EXPECT_EQ(player.LastLine(), c.line) << c.at;
  }
}

// A new script starts at speed x1; a script run again (after an edit) keeps the speed chosen.
TEST(Player, FreshStartResetsTheSpeedARerunKeepsIt) {
  ScratchDir dir;
  Player player;
  player.Start("test.m3d", "> 9999 W <\n", 0);
  player.Key('+', 0);
  player.Start("test.m3d", "> 9999 W <\n", 0, false);
  EXPECT_EQ(player.Title(), "Zelmo - test.m3d [speed x2]");
  player.Start("test.m3d", "> 9999 W <\n", 0);
  EXPECT_EQ(player.Title(), "Zelmo - test.m3d");
}

}  // namespace
