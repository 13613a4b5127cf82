// The web page's player, native: the same two measurements the page makes in the browser
// (tools/web_bench.sh puts them side by side): commands per second on a loop-heavy script, and
// one gallery example played whole, both without pacing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "web/engine/player.h"

namespace {

namespace fs = std::filesystem;

// The script the page measures commands per second with (web/test/bench.mjs).
constexpr char kLoop[] =
    "> 99 > 99 V1 = V1 + 1 ? V1 > 5000 [ V2 = V2 + 1 | V3 = V3 - 1 ] # V1 % 16 < <\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Plays name whole in a scratch folder holding the examples' object files.
void PlayWhole(benchmark::State& state, const std::string& name, const std::string& text) {
  char dir[] = "/tmp/ostra-bench-XXXXXX";
  const fs::path folder = mkdtemp(dir);
  for (const auto& entry : fs::directory_iterator(OSTRA_EXAMPLES_DIR)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
  }
  const fs::path old = fs::current_path();
  fs::current_path(folder);
  std::int64_t commands = 0;
  for (auto _ : state) {
    web::Player player;
    player.Start(name, text, 0);
    if (player.RunTo(INT64_MAX) != web::Player::State::kWaitingForKey)
      state.SkipWithError(player.Message().c_str());
    commands += player.Commands();
  }
  state.counters["commands/s"] =
      benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
  fs::current_path(old);
  fs::remove_all(folder);
}

void CommandsPerSecond(benchmark::State& state) {
  PlayWhole(state, "loop.m3d", kLoop);
}
BENCHMARK(CommandsPerSecond)->Unit(benchmark::kMillisecond);

void RobotWhole(benchmark::State& state) {
  PlayWhole(state, "robot.m3d", ReadFile(fs::path(OSTRA_EXAMPLES_DIR) / "robot.m3d"));
}
BENCHMARK(RobotWhole)->Unit(benchmark::kMillisecond);

}  // namespace
