// Interpreter throughput: commands per second on loop-heavy scripts, with a screen that draws
// nothing and never waits, so only the interpreter is measured.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "animator/zelmo.h"
#include "platform/graph/null_device.h"
#include "platform/runtime/console.h"

namespace {

void PlayScript(benchmark::State& state, const std::string& script) {
  char dir[] = "/tmp/zelmo-bench-XXXXXX";
  std::string folder = mkdtemp(dir);
  // A name starting with "/" would be an option: play it from its own folder.
  std::ofstream(folder + "/bench.m3d") << script;
  char old[4096];
  if (!getcwd(old, sizeof old) || chdir(folder.c_str()) != 0) return state.SkipWithError("cwd");
  graph::NullDevice screen;
  std::ostringstream out, err;
  for (auto _ : state) {
    int code = zelmo::RunZelmo(screen, {"bench.m3d"}, rt::Console(out, err));
    if (code != 0) state.SkipWithError("the script failed");
  }
  state.counters["commands/s"] =
      benchmark::Counter(static_cast<double>(screen.commands), benchmark::Counter::kIsRate);
  std::remove("bench.m3d");
  if (chdir(old) != 0) state.SkipWithError("cwd");
  rmdir(folder.c_str());
}

// Loops, a condition, assignments and colour changes: no objects.
void ControlFlowLoop(benchmark::State& state) {
  PlayScript(state,
             "> 99 > 99 V1 = V1 + 1 ? V1 > 5000 [ V2 = V2 + 1 | V3 = V3 - 1 ] # V1 % 16 < <\n");
}
BENCHMARK(ControlFlowLoop)->Unit(benchmark::kMillisecond);

// Macro calls with arithmetic arguments.
void MacroLoop(benchmark::State& state) {
  PlayScript(state, "> 9999 V1 = V1 + 1 !LINE(V1 % 640, 0, 639 - V1 % 640, 479) <\n");
}
BENCHMARK(MacroLoop)->Unit(benchmark::kMillisecond);

}  // namespace
