// Interpreter throughput: commands per second on loop-heavy scripts, with a screen that draws
// nothing and never waits, so only the interpreter is measured.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "animator/zelmo.h"
#include "platform/graph/graph.h"
#include "platform/runtime/console.h"

namespace {

class NullScreen : public graph::Device {
 public:
  long commands = 0;
  void InitGraph(int& driver, int& mode, const std::string&) override { driver = mode = 1; }
  int GraphResult() override { return graph::grOk; }
  std::string GraphErrorMsg(int) override { return {}; }
  int GetMaxX() override { return 639; }
  int GetMaxY() override { return 479; }
  int GetMaxColor() override { return 15; }
  void SetColor(int) override {}
  void Line(int, int, int, int) override {}
  void ClearDevice() override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int, int, int) override {}
  void OutTextXY(int, int, const std::string&) override {}
  void CloseGraph() override {}
  int ReadKey() override { return ' '; }
  void CountCommand() override { ++commands; }
};

void PlayScript(benchmark::State& state, const std::string& script) {
  char dir[] = "/tmp/zelmo-bench-XXXXXX";
  std::string folder = mkdtemp(dir);
  // A name starting with "/" would be an option: play it from its own folder.
  std::ofstream(folder + "/bench.m3d") << script;
  char old[4096];
  if (!getcwd(old, sizeof old) || chdir(folder.c_str()) != 0) return state.SkipWithError("cwd");
  NullScreen screen;
  graph::Install(&screen);
  std::ostringstream out, err;
  rt::SetConsole(out, err);
  for (auto _ : state) {
    int code = zelmo::RunZelmo({"bench.m3d"});
    if (code != 0) state.SkipWithError("the script failed");
  }
  rt::SetConsole(std::cout, std::cerr);
  graph::Install(nullptr);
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
