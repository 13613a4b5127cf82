// Importing a 35,000-face model that our own code makes (a sphere of float32 triangles, as a
// binary STL in memory), and a bumpy ball of as many simplified with --simplify: time per import
// and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "ostra/model_import.h"
#include "ostra/object_io.h"
#include "tests/ostra/generated_models.h"

namespace {

// A sphere of radius 100 in rows x columns quads, each two triangles: 2 * rows * columns faces.
std::string SphereStl(int rows, int columns) {
  auto corner = [&](int r, int c) {
    const double lat = M_PI * r / rows, lon = 2 * M_PI * c / columns;
    return std::array<float, 3>{static_cast<float>(100 * std::sin(lat) * std::cos(lon)),
                                static_cast<float>(100 * std::sin(lat) * std::sin(lon)),
                                static_cast<float>(100 * std::cos(lat))};
  };
  std::string s(80, ' ');
  const auto faces = static_cast<std::uint32_t>(2 * rows * columns);
  s.append(reinterpret_cast<const char*>(&faces), 4);
  auto triangle = [&](std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> c) {
    const float normal[3] = {0, 0, 0};
    s.append(reinterpret_cast<const char*>(normal), 12);
    for (const auto& p : {a, b, c}) s.append(reinterpret_cast<const char*>(p.data()), 12);
    s.append(2, '\0');
  };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      triangle(corner(r, c), corner(r + 1, c), corner(r + 1, c + 1));
      triangle(corner(r, c), corner(r + 1, c + 1), corner(r, c + 1));
    }
  }
  return s;
}

void BM_Import35000Faces(benchmark::State& state) {
  const std::string stl = SphereStl(125, 140);
  std::size_t edges = 0;
  for (auto _ : state) {
    const ostra::ImportedModel model = ostra::ImportModelBytes("sphere.stl", stl);
    edges = model.parts.at(0).edges.size();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["edges"] = static_cast<double>(edges);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Import35000Faces)->Unit(benchmark::kMillisecond);

// The 35,000-face bumpy ball as OBJ, simplified to one object (goal: under 1 s, under 200 MB).
void BM_Simplify35000Faces(benchmark::State& state) {
  const std::string obj = ostra_test::ObjText(ostra_test::BumpyBall());
  const ostra::SimplifyGoal goal{static_cast<int>(state.range(0))};
  std::size_t edges = 0;
  for (auto _ : state) {
    const ostra::ImportedModel model = ostra::ImportModelBytes("ball.obj", obj, &goal);
    edges = 0;
    for (const auto& part : model.parts) edges += part.edges.size();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["edges"] = static_cast<double>(edges);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Simplify35000Faces)->Arg(1)->Arg(ostra::kMaxChildren)->Unit(benchmark::kMillisecond);

}  // namespace
