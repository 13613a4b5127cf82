// The GIF encoder on small sequences of pictures chosen for its choices (the table's order, a
// frame's own table, transparency and the pixels that may be either, scaling): decoded by giflib,
// every frame shows exactly the picture given, for as long as it was given.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ostra/gif_encoder.h"
#include "platform/graph/palette.h"
#include "tests/support/case_name.h"

namespace {

using graph::Raster;

struct Shown {
  std::vector<std::uint8_t> colours;  // one screen colour per pixel of the (scaled) screen
  int delay = 0;
};

struct Reader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* into, int n) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const std::size_t got =
      std::min<std::size_t>(static_cast<std::size_t>(n), r->bytes->size() - r->at);
  std::memcpy(into, r->bytes->data() + r->at, got);
  r->at += got;
  return static_cast<int>(got);
}

// The pictures a viewer shows, frame after frame, with their delays.
std::vector<Shown> Decode(const std::vector<std::uint8_t>& bytes, int scale) {
  Reader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, &ReadBytes, &error);
  EXPECT_NE(gif, nullptr);
  if (!gif) return {};
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SWidth, Raster::kWidth * scale);
  EXPECT_EQ(gif->SHeight, Raster::kHeight * scale);
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(gif->SWidth * gif->SHeight), 0);
  std::vector<Shown> shown;
  for (int f = 0; f < gif->ImageCount; ++f) {
    const SavedImage& image = gif->SavedImages[f];
    GraphicsControlBlock control;
    DGifSavedExtensionToGCB(gif, f, &control);
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int v = image.RasterBits[y * d.Width + x];
        if (v == control.TransparentColor) continue;
        EXPECT_LT(v, map->ColorCount);
        if (v >= map->ColorCount) continue;
        const GifColorType c = map->Colors[v];
        const auto rgb = static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
        int colour = -1;
        for (int k = 0; k < graph::kColours; ++k) {
          if (graph::kPalette[static_cast<std::size_t>(k)] == rgb) colour = k;
        }
        EXPECT_GE(colour, 0) << "not one of the 16 colours";
        canvas[static_cast<std::size_t>((d.Top + y) * gif->SWidth + d.Left + x)] =
            static_cast<std::uint8_t>(colour);
      }
    }
    shown.push_back({canvas, control.DelayTime});
  }
  DGifCloseFile(gif, &error);
  return shown;
}

std::vector<std::uint8_t> Scaled(const Raster& r, int scale) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < Raster::kHeight * scale; ++y) {
    for (int x = 0; x < Raster::kWidth * scale; ++x) out.push_back(r.Pixel(x / scale, y / scale));
  }
  return out;
}

struct Case {
  const char* name;
  int scale;
  int pictures;
  // Draws picture k on the raster, which holds picture k - 1.
  std::function<void(Raster&, int)> draw;
};

const Case kCases[] = {
    // Only colours other than the background change: no table holds black through the changes.
    {"a square changing colour on black", 1, 20,
     [](Raster& r, int k) { r.Rectangle(100, 100, 300, 200, 1 + k % 14); }},
    // Black kept between two bands that change colour, in whole groups of eight pixels from the
    // frame's first: the frame's colours are found eight at a time.
    {"black kept in whole eights", 1, 6,
     [](Raster& r, int k) {
       for (int x = 0; x < 8; ++x) {
         r.Line(100 + x, 101, 100 + x, 199, 1 + k);
         r.Line(116 + x, 100, 116 + x, 199, 2 + k);
       }
     }},
    // Blank pictures first, so the held frames decide the order from few colours.
    {"colours coming late", 1, 40,
     [](Raster& r, int k) {
       if (k > 20) r.Line(0, k, 639, 479 - k, k % 16);
     }},
    // Every colour changes at once: no colour is free for transparency.
    {"all sixteen colours at once", 1, 3,
     [](Raster& r, int k) {
       for (int c = 0; c < 16; ++c) r.Rectangle(c * 40, 0, c * 40 + 39, 479, (c + k) % 16);
     }},
    // A busy picture that stays, and a small dot moving over it: kept pixels pay as transparent.
    {"a dot over a busy picture", 1, 30,
     [](Raster& r, int k) {
       if (k == 0) {
         for (int y = 0; y < 480; y += 3) r.Line(0, y, 639, y, 1 + y % 15);
       }
       r.Rectangle(10 + 4 * k, 50, 13 + 4 * k, 53, 15);
     }},
    // A box turning: lines erased to black and drawn in white, many kept pixels either way.
    {"a box moving", 1, 25,
     [](Raster& r, int k) {
       if (k > 0) r.Rectangle(100 + 3 * (k - 1), 100, 300 + 3 * (k - 1), 250, 0);
       r.Rectangle(100 + 3 * k, 100, 300 + 3 * k, 250, 15);
     }},
    {"scaled three times", 3, 6,
     [](Raster& r, int k) { r.Line(10, 10 + k, 200, 100 + 5 * k, 2 + k); }},
    // The same picture again: one frame, its delays summed.
    {"repeats", 1, 5,
     [](Raster& r, int k) {
       if (k == 0 || k == 3) r.Line(0, 0, 100, 100 + k, 4);
     }},
};

class Encoder : public ::testing::TestWithParam<Case> {};

TEST_P(Encoder, EveryFrameShowsItsPictureForItsTime) {
  const Case& c = GetParam();
  ostra::GifEncoder encoder(c.scale);
  Raster r;
  std::vector<std::vector<std::uint8_t>> pictures;
  for (int k = 0; k < c.pictures; ++k) {
    c.draw(r, k);
    pictures.push_back(Scaled(r, c.scale));
    encoder.Add(r, 3, graph::DirtyBox::Whole());
  }
  const std::vector<Shown> shown = Decode(encoder.Finish(), c.scale);
  // Each decoded frame is the run of equal pictures it stands for.
  std::size_t k = 0;
  for (const Shown& s : shown) {
    ASSERT_LT(k, pictures.size());
    EXPECT_TRUE(s.colours == pictures[k]) << "picture " << k;
    int delay = 0;
    const std::size_t first = k;
    while (k < pictures.size() && pictures[k] == pictures[first]) {
      delay += 3;
      ++k;
    }
    EXPECT_EQ(s.delay, delay) << "picture " << first;
  }
  EXPECT_EQ(k, pictures.size());
}

INSTANTIATE_TEST_SUITE_P(Pictures, Encoder, ::testing::ValuesIn(kCases), CaseName<Case>);

// The GIF's table is as long as its frames need: the smallest power of two (at least 2) above
// every number a frame writes through it, its transparent one included.
struct TableCase {
  const char* name;
  int pictures;
  std::function<void(Raster&, int)> draw;
  int most;  // the longest the table may be
};

const TableCase kTables[] = {
    {"a white box moving on black", 12,
     [](Raster& r, int k) {
       if (k > 0) r.Rectangle(100 + 3 * (k - 1), 100, 300 + 3 * (k - 1), 250, 0);
       r.Rectangle(100 + 3 * k, 100, 300 + 3 * k, 250, 15);
     },
     4},
    // Colours the held frames never had take the next numbers, not their places in the order
    // guessed for them.
    {"a red box after forty white ones", 60,
     [](Raster& r, int k) {
       r.Rectangle(100, 100, 300, 250, 0);
       r.Rectangle(100 + k, 100, 300 + k, 250, k < 40 ? 15 : 4);
     },
     4},
    {"a new colour every frame", 20, [](Raster& r, int k) { r.Line(0, k, 639, 479 - k, k % 16); },
     16},
};

class Table : public ::testing::TestWithParam<TableCase> {};

TEST_P(Table, HoldsWhatTheFramesUseAndNoMore) {
  const TableCase& c = GetParam();
  ostra::GifEncoder encoder(1);
  Raster r;
  for (int k = 0; k < c.pictures; ++k) {
    c.draw(r, k);
    encoder.Add(r, 3, graph::DirtyBox::Whole());
  }
  const std::vector<std::uint8_t>& bytes = encoder.Finish();
  Decode(bytes, 1);  // every frame exact, as above
  Reader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, &ReadBytes, &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  int highest = 0;
  for (int f = 0; f < gif->ImageCount; ++f) {
    const SavedImage& image = gif->SavedImages[f];
    if (image.ImageDesc.ColorMap) continue;
    const int n = image.ImageDesc.Width * image.ImageDesc.Height;
    for (int i = 0; i < n; ++i) highest = std::max<int>(highest, image.RasterBits[i]);
    GraphicsControlBlock control;
    DGifSavedExtensionToGCB(gif, f, &control);
    highest = std::max(highest, control.TransparentColor);
  }
  int needed = 2;
  while (needed <= highest) needed *= 2;
  EXPECT_EQ(gif->SColorMap->ColorCount, needed);
  EXPECT_LE(gif->SColorMap->ColorCount, c.most);
  DGifCloseFile(gif, &error);
}

INSTANTIATE_TEST_SUITE_P(Pictures, Table, ::testing::ValuesIn(kTables), CaseName<TableCase>);

}  // namespace
