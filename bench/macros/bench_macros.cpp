// Macro registry benchmarks: what one "!" call costs the registry (count, types, call) and a
// table find and store at Zelmo's size and at a few thousand records.
#include <benchmark/benchmark.h>

#include <string>

#include "macros/calendar_date.h"
#include "macros/keyed_tables.h"
#include "macros/macro_registry.h"

namespace {

// A program's registry with the five built-in macros.
struct Started {
  rt::ExitChain exits;
  kt::KeyedTables tables;
  reg::MacroRegistry registry{tables};
  Started() {
    registry.InitMacroRegistry(exits);
    const std::pair<const char*, int> builtins[] = {
        {"GOTOXY", 2}, {"TEXTOUT", 1}, {"ELLIPSE", 4}, {"LINE", 4}, {"RECTANGLE", 4}};
    for (auto [name, params] : builtins) {
      registry.RegisterMacro(name, 0, [this] { registry.MacroResult() = true; });
      for (int i = 0; i < params; ++i) registry.AddMacroParam(name, 2, 0);
    }
  }
  ~Started() { exits.RunExitSteps(); }
};

// The registry's share of one "!LINE(...)": the count, four types, the call.
void BM_LineCall(benchmark::State& state) {
  Started started;
  reg::MacroRegistry& registry = started.registry;
  for (auto _ : state) {
    std::int16_t count = 0;
    registry.GetMacroParamCount("LINE", count);
    for (std::int16_t i = 1; i <= count; ++i) {
      std::uint16_t type = 0;
      registry.GetMacroParamType("LINE", i, type);
      benchmark::DoNotOptimize(type);
    }
    benchmark::DoNotOptimize(registry.CallMacro("LINE"));
  }
}
BENCHMARK(BM_LineCall);

void BM_FindName(benchmark::State& state) {
  kt::KeyedTables tables;
  kt::MacroTable t(tables, "FT");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    t.EditRecord().Name.Assign("MACRO" + std::to_string(i));
    t.StoreRecord();
  }
  const std::string name = "MACRO" + std::to_string(n / 2);
  for (auto _ : state) benchmark::DoNotOptimize(t.FindName(name));
}
BENCHMARK(BM_FindName)->Arg(5)->Arg(5000);

void BM_StoreReplace(benchmark::State& state) {
  kt::KeyedTables tables;
  kt::ParamTable t(tables, "PT");
  const int n = static_cast<int>(state.range(0));
  for (int i = 1; i <= n; ++i) t.StoreNameIndex("P", static_cast<std::int16_t>(i));
  for (auto _ : state) t.StoreNameIndex("P", static_cast<std::int16_t>(n / 2));
}
BENCHMARK(BM_StoreReplace)->Arg(15)->Arg(5000);

}  // namespace
