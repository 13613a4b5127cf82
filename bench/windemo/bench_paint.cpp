// One Rotawin paint on the device context: the erase, then 60 frames of the four example objects
// (240 wireframes, 240 pens made and deleted) on the 150 x 150 window's framebuffer.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/desktop/device_context.h"
#include "windemo/demo_paint.h"
#include "windemo/screen_size.h"

namespace {

void BM_Paint(benchmark::State& state) {
  rotawin::DemoState demo;
  rotawin::InitLibrary(demo.view);
  rotawin::SetScreenSize(demo.view, 150, 150);
  const char* const files[4] = {"box.3D2", "box.3D2", "pyr.3D2", "pyr.3D2"};
  for (int i = 0; i < 4; ++i) {
    demo.DemoObjects[i] = std::make_unique<obj::WireObject>(
        std::string(OSTRA_SOURCE_DIR) + "/examples/rotawin/" + files[i], 0);
    if (demo.DemoObjects[i]->Load() != obj::kIoOk) {
      state.SkipWithError("the example objects do not load");
      return;
    }
    demo.DemoObjects[i]->MoveCentreTo(num::Real48(0.0), num::Real48(0.0), num::Real48(0.0));
  }
  const desk::Rgb white{255, 255, 255};
  desk::Framebuffer fb;
  fb.Resize(QSize(150, 150), white);
  const QRegion client(0, 0, 150, 150);
  for (auto _ : state) {
    fb.Fill(client, white);
    desk::DeviceContext dc(fb, client);
    rotawin::PaintFrames(demo, dc);
    benchmark::DoNotOptimize(fb.At(75, 75));
  }
  state.counters["wireframes/s"] =
      benchmark::Counter(4.0 * rotawin::kFrames, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Paint)->Unit(benchmark::kMicrosecond);

}  // namespace
