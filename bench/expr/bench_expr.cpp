// Evaluator speed: expressions are read from the script text on every execution, also in loops.
#include <benchmark/benchmark.h>

#include "expr/evaluator.h"

namespace {

void Run(benchmark::State& state, const char* line) {
  expr::Environment env;
  env.Variables[1] = num::Real48(12);
  env.Variables[2] = num::Real48(30);
  for (auto _ : state) {
    int column = 1;
    benchmark::DoNotOptimize(expr::Evaluate(line, column, env));
  }
}

void BM_Number(benchmark::State& state) {
  Run(state, "12.5");
}
void BM_Typical(benchmark::State& state) {
  Run(state, "V1 * @SIN(V2 * @PI / 180) + 12.5");
}
void BM_Assignment(benchmark::State& state) {
  Run(state, "V3 = V3 % 360 + 5");
}
void BM_Power(benchmark::State& state) {
  Run(state, "(V1 + 1.5E2) ^ 0.5 - 7 % 3");
}

BENCHMARK(BM_Number);
BENCHMARK(BM_Typical);
BENCHMARK(BM_Assignment);
BENCHMARK(BM_Power);

}  // namespace
