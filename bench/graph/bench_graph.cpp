// Raster throughput (pixels per second of lines, outlines, text and clears), the whole-picture
// copy taken when an erase begins, and the cost of presenting a picture in the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "platform/graph/frame_keeper.h"
#include "platform/graph/pacer.h"
#include "platform/graph/raster.h"
#include "platform/graph/virtual_clock.h"
#include "platform/graph/window.h"

namespace {

using graph::Raster;

void LinesOfLength(benchmark::State& state, int length, int spread) {
  Raster r;
  std::int64_t pixels = 0;
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 7) % (640 - length), y = (i * 13) % 480;
    pixels += r.Line(x, y, x + length, (y + spread) % 480, i & 15);
    ++i;
  }
  state.SetItemsProcessed(pixels);
}

void BM_LongLine(benchmark::State& state) {
  LinesOfLength(state, 600, 200);
}
void BM_ShortLine(benchmark::State& state) {
  LinesOfLength(state, 10, 4);
}

void BM_ClippedLine(benchmark::State& state) {
  Raster r;
  std::int64_t pixels = 0;
  int i = 0;
  for (auto _ : state) {
    pixels += r.Line(-30000 + i % 100, -21540, 32000, 23460 - i % 100, 15);
    ++i;
  }
  state.SetItemsProcessed(pixels);
}

void BM_Clear(benchmark::State& state) {
  Raster r;
  std::int64_t pixels = 0;
  for (auto _ : state) pixels += r.Clear();
  state.SetItemsProcessed(pixels);
}

void BM_Ellipse(benchmark::State& state) {
  Raster r;
  std::int64_t pixels = 0;
  for (auto _ : state) pixels += r.Ellipse(320, 240, 0, 360, 200, 150, 11);
  state.SetItemsProcessed(pixels);
}

void BM_Text(benchmark::State& state) {
  Raster r;
  std::int64_t pixels = 0;
  for (auto _ : state) pixels += r.Text(8, 8, "The quick brown fox jumps over the lazy dog", 14);
  state.SetItemsProcessed(pixels);
}

// The box step: erase and redraw 12 edges of about 100 pixels; the erase takes a copy.
void BM_BoxStepWithWholePictures(benchmark::State& state) {
  Raster live;
  graph::FrameKeeper keeper;
  keeper.Reset(live);
  int i = 0;
  for (auto _ : state) {
    for (int colour : {0, 15}) {
      keeper.BeforeDrawing(live, colour == 0, 0);
      for (int e = 0; e < 12; ++e) live.Line(200 + e * 8, 100 + i % 50, 300, 200 + e * 5, colour);
    }
    ++i;
  }
}

QApplication& App() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// A refresh with a changed picture: choosing it and turning colour numbers into RGB.
void BM_PresentRefresh(benchmark::State& state) {
  App();
  Raster live;
  graph::FrameKeeper keeper;
  graph::Pacer pacer;
  graph::VirtualClock clock;
  keeper.Reset(live);
  graph::ScreenWindow window("bench", live, keeper, pacer, clock);
  for (auto _ : state) {
    keeper.BeforeDrawing(live, false, 0);
    live.Line(0, 0, 100, 100, 15);
    window.Refresh();
  }
}

// Painting the presented picture scaled by 2, nearest neighbour, as the window's paint does.
void BM_PresentPaintScaled2(benchmark::State& state) {
  App();
  QImage picture(640, 480, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  QImage target(1280, 960, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, 1280, 960), picture);
  }
}

BENCHMARK(BM_LongLine);
BENCHMARK(BM_ShortLine);
BENCHMARK(BM_ClippedLine);
BENCHMARK(BM_Clear);
BENCHMARK(BM_Ellipse);
BENCHMARK(BM_Text);
BENCHMARK(BM_BoxStepWithWholePictures);
BENCHMARK(BM_PresentRefresh);
BENCHMARK(BM_PresentPaintScaled2);

}  // namespace
