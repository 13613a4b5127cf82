// Whole pictures: what each refresh shows while a script erases and redraws, pauses and ends.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>

#include "platform/graph/frame_keeper.h"
#include "platform/graph/raster.h"

namespace {

using graph::FrameKeeper;
using graph::Nanos;
using graph::Raster;

constexpr Nanos kMs = 1'000'000;

struct Screen {
  Raster live;
  FrameKeeper keeper;
  Nanos now = 0;
  Screen() { keeper.Reset(live); }
  // A line along row y taking 10 ms.
  void Line(int y, int colour) {
    keeper.BeforeDrawing(live, (colour & 15) == 0, now);
    live.Line(0, y, 9, y, colour);
    now += 10 * kMs;
  }
  void Clear() {
    keeper.BeforeDrawing(live, true, now);
    live.Clear();
    now += 10 * kMs;
  }
  // A refresh: the first pixels of rows 1, 2 and 3 of the picture it shows.
  std::vector<int> Shown() {
    const Raster& p = *keeper.Present(live, now).picture;
    return {p.Pixel(0, 1), p.Pixel(0, 2), p.Pixel(0, 3)};
  }
};

TEST(FrameKeeper, FromAnEraseToTheEndOfItsRedrawTheRefreshShowsThePictureBeforeIt) {
  Screen s;
  s.Line(1, 15);
  s.Line(2, 15);
  EXPECT_EQ(s.Shown(), (std::vector<int>{15, 15, 0}));  // nothing pending: the live screen
  s.Line(1, 0);                                         // erasing begins
  EXPECT_EQ(s.Shown(), (std::vector<int>{15, 15, 0}));
  s.Line(2, 16);  // colour 16 draws colour 0: the same erase
  s.Line(3, 15);  // the redraw
  EXPECT_EQ(s.Shown(), (std::vector<int>{15, 15, 0}));
  EXPECT_EQ(s.Shown(), (std::vector<int>{15, 15, 0}));  // still, at a later refresh
  s.Clear();  // the next erase begins: the redraw before it was complete
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 0, 15}));
}

TEST(FrameKeeper, ARedrawIsCompleteOnceTheStretchPassesWithoutAnErase) {
  Screen s;
  s.Line(1, 15);
  s.Line(1, 0);
  s.Line(2, 15);
  s.now += FrameKeeper::kSettle - 30 * kMs;  // 10 ms short of the stretch after the erase
  EXPECT_EQ(s.Shown(), (std::vector<int>{15, 0, 0}));
  s.now += 10 * kMs;
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 15, 0}));
  s.Line(3, 15);  // a picture that only grows shows its progress
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 15, 15}));
}

TEST(FrameKeeper, TheFinalKeyWaitShowsTheLiveScreen) {
  Screen s;
  s.Line(1, 15);
  s.Line(1, 0);
  s.Line(2, 15);
  s.keeper.Finish();
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 15, 0}));
}

TEST(FrameKeeper, APauseFreezesTheOfferedPictureAndRawModeShowsTheLiveScreen) {
  Screen s;
  s.Line(1, 15);
  s.Line(1, 0);
  s.Line(2, 15);
  s.keeper.SetPaused(true, s.live, s.now);
  s.now += FrameKeeper::kSettle;  // a refresh clock running past the stretch changes nothing
  EXPECT_EQ(s.Shown(), (std::vector<int>{15, 0, 0}));
  s.keeper.SetPaused(false, s.live, s.now);
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 15, 0}));
  s.keeper.SetRaw(true);
  s.Line(3, 15);
  s.Line(3, 0);
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 15, 0}));
}

TEST(FrameKeeper, ARefreshIsFreshOnlyWhenThePictureMayHaveChanged) {
  Screen s;
  EXPECT_TRUE(s.keeper.Present(s.live, s.now).fresh);
  EXPECT_FALSE(s.keeper.Present(s.live, s.now).fresh);
  s.Line(1, 15);
  EXPECT_TRUE(s.keeper.Present(s.live, s.now).fresh);
  s.Line(1, 0);
  EXPECT_TRUE(s.keeper.Present(s.live, s.now).fresh);  // the kept picture
  EXPECT_FALSE(s.keeper.Present(s.live, s.now).fresh);
  s.now += FrameKeeper::kSettle;
  EXPECT_TRUE(s.keeper.Present(s.live, s.now).fresh);  // back to the live one
  EXPECT_FALSE(s.keeper.Present(s.live, s.now).fresh);
}

// The rule as a replay: random draws, erases (colour-0 lines over drawn ones or anywhere, and
// clears), pauses, raw mode and refreshes at random virtual times, then the final key. The
// model keeps the pictures the rule calls complete; the window (which repaints only on fresh
// frames) must show exactly the one the rule names at every refresh.
struct Model {
  Raster live;
  Raster beforeErase;    // the screen just before the last erase began
  bool erasing = true;   // the last drawing operation erased
  bool pending = false;  // that erase's redraw is not complete
  Nanos lastErase = 0;
  bool raw = false;
  std::optional<Raster> frozen;

  bool Complete(Nanos now) const { return !pending || now - lastErase >= FrameKeeper::kSettle; }
  const Raster& Expected(Nanos now) const {
    if (frozen) return *frozen;
    if (raw) return live;
    return Complete(now) ? live : beforeErase;
  }
};

std::string ReplayFails(unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Model m;
  FrameKeeper keeper;
  keeper.Reset(m.live);
  Raster shown;
  Nanos now = 0;
  std::vector<std::array<int, 4>> drawn;
  std::ostringstream log;
  bool paused = false;

  auto draw = [&](bool erases, auto&& op) {
    keeper.BeforeDrawing(m.live, erases, now);
    if (erases) {
      if (!m.erasing || m.Complete(now)) {
        m.beforeErase = m.live;
        m.pending = true;
      }
      m.lastErase = now;
    }
    m.erasing = erases;
    op();
    now += pick(0, 40) * kMs;
  };
  auto refresh = [&](int step) {
    const FrameKeeper::Frame f = keeper.Present(m.live, now);
    if (f.fresh) shown = *f.picture;
    if (!(shown == m.Expected(now))) {
      log << "seed " << seed << ": step " << step << " at " << now / kMs
          << " ms shows another picture than the rule names";
      return false;
    }
    return true;
  };

  for (int step = 0; step < 400; ++step) {
    const int what = pick(0, 99);
    if (paused) {
      if (what < 30) {
        keeper.SetPaused(false, m.live, now);
        m.frozen.reset();
        paused = false;
      } else {
        now += pick(0, 200) * kMs;  // the refresh clock runs on; virtual time does not matter
        if (!refresh(step)) return log.str();
      }
      continue;
    }
    if (what < 35) {
      std::array<int, 4> l{pick(0, 60), pick(0, 40), pick(0, 60), pick(0, 40)};
      drawn.push_back(l);
      draw(false, [&] { m.live.Line(l[0], l[1], l[2], l[3], pick(1, 15)); });
    } else if (what < 50 && !drawn.empty()) {
      const auto l = drawn[static_cast<std::size_t>(pick(0, static_cast<int>(drawn.size()) - 1))];
      draw(true, [&] { m.live.Line(l[0], l[1], l[2], l[3], pick(0, 1) * 16); });
    } else if (what < 53) {
      draw(true, [&] { m.live.Line(pick(0, 60), pick(0, 40), pick(0, 60), pick(0, 40), 0); });
    } else if (what < 57) {
      draw(true, [&] { m.live.Clear(); });
    } else if (what < 62) {
      now += pick(0, 300) * kMs;  // commands that draw nothing
    } else if (what < 65) {
      m.frozen = m.Expected(now);
      keeper.SetPaused(true, m.live, now);
      paused = true;
    } else if (what < 67) {
      m.raw = !m.raw;
      keeper.SetRaw(m.raw);
    } else if (!refresh(step)) {
      return log.str();
    }
  }
  if (paused) {
    keeper.SetPaused(false, m.live, now);
    m.frozen.reset();
  }
  keeper.Finish();
  m.pending = false;
  if (!refresh(400)) return log.str();
  return "";
}

TEST(FrameKeeper, EveryRefreshShowsThePictureTheRuleNames) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    const std::string failure = ReplayFails(seed);
    ASSERT_EQ(failure, "");
  }
}

}  // namespace
