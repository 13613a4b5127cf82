// The screen programs install: offscreen drawing and keys, no display, and the window's playback
// keys, key buffer, presented pictures and closing (on the toolkit's offscreen platform).
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QKeyEvent>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/graph/palette.h"
#include "platform/qt/runtime_folder.h"
#include "platform/graph/screen_device.h"
#include "platform/graph/window.h"
#include "platform/runtime/exit_chain.h"
#include "platform/runtime/program.h"
#include "tests/graph/raster_picture.h"

namespace {

using graph::ScreenDevice;

// Sets environment variables for one test and puts the old values back.
class Env {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // Nullopt marks an unset variable, so the destructor unsets it rather than setting an empty
    // value.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Env() {
    // Restoring walks backwards, so a name set twice ends with the value it had before its first
    // Set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

void Init(ScreenDevice& screen) {
  int driver = graph::kDetect, mode = 0;
  screen.InitGraph(driver, mode, "");
}

TEST(OffscreenScreen, DrawsWithoutWaitingAndReadsTheKeyFromInput) {
  Env env;
  env.Set("QT_QPA_PLATFORM", "offscreen");
  ScreenDevice screen("Test - offscreen");
  int driver = graph::kDetect, mode = 0;
  screen.InitGraph(driver, mode, "");
  // With the offscreen platform forced, InitGraph succeeds. The device was built without the
  // window choice, so it has no window.
  ASSERT_EQ(screen.GraphResult(), graph::grOk);
  EXPECT_EQ(driver, 9);
  EXPECT_EQ(screen.window(), nullptr);
  EXPECT_EQ(screen.GetMaxX(), 639);
  EXPECT_EQ(screen.GetMaxY(), 479);
  EXPECT_EQ(screen.GetMaxColor(), 15);
  screen.Line(0, 0, 2, 0);  // in colour 15 after InitGraph
  // Only the low four bits, 2, are drawn.
  screen.SetColor(0x12);
  screen.Rectangle(0, 2, 2, 3);
  screen.CountCommand();
  EXPECT_EQ(PictureOf(screen.raster(), 0, 0, 4, 4),
            (std::vector<std::string>{"FFF.", "....", "222.", "222."}));
  // The line is charged 3 pixels. The rectangle is charged 10, matching its edges 3+3+2+2 with
  // corners counted each time, although only 6 pixels show. One command cost is added on top.
  EXPECT_EQ(screen.clock().Now(), (3 + 10) * graph::kPixelCost + graph::kCommandCost);
  screen.ClearDevice();
  EXPECT_TRUE(SetPixels(screen.raster()).empty());

  std::istringstream keys("q");
  screen.SetKeyInput(&keys);
  EXPECT_EQ(screen.ReadKey(), 'q');
  EXPECT_EQ(screen.ReadKey(), 0);  // end of input counts as a key
  screen.CloseGraph();
  EXPECT_FALSE(screen.InGraphicsMode());
  // A second CloseGraph, already out of graphics mode, must not fail.
  screen.CloseGraph();
}

TEST(Autodetection, NoDisplayFailsInitGraphWithAReason) {
  Env env;
  env.Set("QT_QPA_PLATFORM", nullptr);
  env.Set("DISPLAY", nullptr);
  env.Set("WAYLAND_DISPLAY", nullptr);
  ScreenDevice screen("Test - none");
  Init(screen);
  const int result = screen.GraphResult();
  EXPECT_EQ(result, graph::grNotDetected);
  EXPECT_EQ(screen.GraphErrorMsg(result), "No display (DISPLAY and WAYLAND_DISPLAY are unset)");
  // Reading GraphResult clears the error, so the second read gives grOk.
  EXPECT_EQ(screen.GraphResult(), graph::grOk);
  EXPECT_FALSE(screen.InGraphicsMode());
  screen.Line(0, 0, 5, 5);  // text mode: nothing drawn
  EXPECT_TRUE(SetPixels(screen.raster()).empty());
  screen.CloseGraph();
}

// A window on the toolkit's offscreen platform, driven by synthetic key and close events.
class WindowScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // env_ is declared before screen_, so the screen is destroyed before the environment is put
    // back.
    env_.Set("QT_QPA_PLATFORM", "offscreen");
    Init(screen_);
    ASSERT_EQ(screen_.GraphResult(), graph::grOk);
    ASSERT_NE(screen_.window(), nullptr);
  }
  void Press(int key, const QString& text = {}) {
    // sendEvent delivers the key synchronously, so its effect can be checked on the next line.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(screen_.window(), &event);
  }

  Env env_;
  ScreenDevice screen_{"Zelmo - demo.m3d", ScreenDevice::Choice::kWindow};
};

TEST_F(WindowScreen, PlaybackKeysShowInTheTitleAndOtherKeysWaitForReadKey) {
  EXPECT_EQ(screen_.window()->windowTitle(), "Zelmo - demo.m3d");
  Press(Qt::Key_Plus, "+");
  Press(Qt::Key_Plus, "+");
  // Each plus doubles the speed. The title lists the playback state in brackets after the base
  // title.
  EXPECT_EQ(screen_.window()->windowTitle(), "Zelmo - demo.m3d [speed x4]");
  Press(Qt::Key_Minus, "-");
  Press(Qt::Key_Space, " ");
  Press(Qt::Key_F, "f");
  // Minus halves the speed back to x2, space pauses and f turns raw mode on.
  EXPECT_EQ(screen_.window()->windowTitle(), "Zelmo - demo.m3d [speed x2, paused, raw]");
  Press(Qt::Key_Space, " ");
  // Space unpauses. Shift and Left have no text, and q is buffered for ReadKey.
  Press(Qt::Key_Shift);
  Press(Qt::Key_Q, "q");
  Press(Qt::Key_Left);
  EXPECT_EQ(screen_.ReadKey(), 'q');
  EXPECT_EQ(screen_.ReadKey(), 0);           // a key without text
  screen_.window()->SetWaitingForKey(true);  // as ReadKey does while it waits
  EXPECT_EQ(screen_.window()->windowTitle(), "Zelmo - demo.m3d [press a key]");
  // While the window waits for a key, space is read as a key instead of toggling the pause.
  Press(Qt::Key_Space, " ");  // then every key is a key
  EXPECT_EQ(screen_.ReadKey(), ' ');
  // Once the key is read, the waiting note gives way to the playback state again.
  EXPECT_EQ(screen_.window()->windowTitle(), "Zelmo - demo.m3d [speed x2, raw]");
  screen_.SetTitle("Zelmo - other.m3d");
  // SetTitle replaces only the base title and keeps the bracketed state.
  EXPECT_EQ(screen_.window()->windowTitle(), "Zelmo - other.m3d [speed x2, raw]");
}

TEST_F(WindowScreen, TheRefreshPresentsThePictureInThePaletteColours) {
  screen_.SetColor(14);
  screen_.Line(10, 10, 20, 10);
  screen_.window()->Refresh();
  const QImage& shown = screen_.window()->Shown();
  // The shown image holds palette colours with full alpha.
  EXPECT_EQ(shown.pixel(15, 10), 0xFF000000u | graph::kPalette[14]);
  // Unset raster pixels show as opaque black.
  EXPECT_EQ(shown.pixel(15, 11), 0xFF000000u);
}

TEST_F(WindowScreen, APauseFreezesTheWholePictureAndTheFinalKeyWaitShowsTheEnd) {
  const QImage& shown = screen_.window()->Shown();
  auto at = [&](int y) { return shown.pixel(15, y) & 0xFFFFFFu; };
  screen_.SetColor(14);
  screen_.Line(10, 10, 20, 10);  // the complete picture
  screen_.SetColor(0);
  screen_.Line(10, 10, 20, 10);  // the erase
  screen_.window()->Refresh();
  screen_.SetColor(14);
  screen_.Line(10, 20, 20, 20);  // half of the redraw
  Press(Qt::Key_Space, " ");
  // The refresh after the erase offered the picture before it. The pause freezes that picture, so
  // the half-drawn redraw at row 20 stays hidden.
  screen_.window()->Refresh();
  EXPECT_EQ(at(10), graph::kPalette[14]);
  EXPECT_EQ(at(20), 0u);
  Press(Qt::Key_Space, " ");
  Press(Qt::Key_Q, "q");
  EXPECT_EQ(screen_.ReadKey(), 'q');
  // After unpausing, ReadKey is the final key wait. That wait shows the live screen, with the
  // erased line gone and the new one present.
  screen_.window()->Refresh();
  EXPECT_EQ(at(10), 0u);
  EXPECT_EQ(at(20), graph::kPalette[14]);
}

TEST_F(WindowScreen, ClosingWhilePlayingEndsTheProgramWithItsCodeAndClosesGraphics) {
  rt::ExitChain exits;
  const int code = rt::RunProgram(exits, rt::Console(), [&] {
    exits.ExitProc() = [&] { screen_.CloseGraph(); };
    screen_.Line(0, 0, 5, 5);
    // After the close, the next drawing call does not return: the program ends with
    // kClosedWhilePlaying. The exit procedure installed above closes graphics and drops the
    // window.
    screen_.window()->close();
    screen_.Line(0, 0, 5, 5);
    ADD_FAILURE() << "drawing went on after the window closed";
  });
  EXPECT_EQ(code, graph::kClosedWhilePlaying);
  EXPECT_FALSE(screen_.InGraphicsMode());
  EXPECT_EQ(screen_.window(), nullptr);
}

TEST_F(WindowScreen, ClosingAtTheFinalKeyWaitEndsLikeTheKey) {
  rt::ExitChain exits;
  const int code = rt::RunProgram(exits, rt::Console(), [&] {
    screen_.window()->close();
    // With the window already closed, ReadKey ends the program with kClosedAtFinalKey instead of
    // returning. No exit procedure was installed, so graphics is closed afterwards.
    screen_.ReadKey();
    ADD_FAILURE() << "the key wait went on after the window closed";
  });
  EXPECT_EQ(code, graph::kClosedAtFinalKey);
  screen_.CloseGraph();
}

TEST(RuntimeFolder, APrivateFolderOnlyWhenNoneIsSet) {
  namespace fs = std::filesystem;
  Env env;
  // mkdtemp replaces the X's with a unique name and creates the folder.
  char tmpl[] = "/tmp/runtime-test-XXXXXX";
  const fs::path temp = mkdtemp(tmpl);
  env.Set("TMPDIR", temp.c_str());
  env.Set("XDG_RUNTIME_DIR", "/run/user/given");
  // A runtime folder given in XDG_RUNTIME_DIR is returned unchanged.
  EXPECT_EQ(qt::EnsurePrivateRuntimeFolder(), "/run/user/given");
  const std::string mine = (temp / ("ostra-runtime-" + std::to_string(getuid()))).string();
  auto mode = [](const std::string& f) { return fs::status(f).permissions() & fs::perms::all; };
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    env.Set("XDG_RUNTIME_DIR", unset);
    // When the variable is unset or empty, a folder named with the user id is made under TMPDIR
    // with owner-only permissions and exported. The second pass finds it again.
    EXPECT_EQ(qt::EnsurePrivateRuntimeFolder(), mine);  // made, then found again
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), mine);
    EXPECT_EQ(mode(mine), fs::perms::owner_all);
  }
  fs::permissions(mine, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  env.Set("XDG_RUNTIME_DIR", nullptr);
  // Once group access is added, the folder no longer counts as private, so a new one is made whose
  // name extends the old one after a dash.
  const std::string fresh = qt::EnsurePrivateRuntimeFolder();  // the name is taken, not private
  EXPECT_EQ(fresh.rfind(mine + "-", 0), 0u) << fresh;
  EXPECT_EQ(mode(fresh), fs::perms::owner_all);
  fs::remove_all(temp);
}

TEST(Window, ScalesByTheLargestWholeFactorThatFits) {
  EXPECT_EQ(graph::ScreenWindow::WholeFactor(640, 480), 1);
  // The factor f is the largest whole number with 640*f within the width and 480*f within the
  // height. For 1919 wide, 3 would need 1920, so the factor is 2. For 639 wide it is 0.
  EXPECT_EQ(graph::ScreenWindow::WholeFactor(1919, 1080), 2);
  EXPECT_EQ(graph::ScreenWindow::WholeFactor(3000, 1440), 3);
  EXPECT_EQ(graph::ScreenWindow::WholeFactor(639, 2000), 0);
}

}  // namespace
