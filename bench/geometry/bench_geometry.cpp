// Geometry benchmarks: Real48 arithmetic and the per-point transform + projection, each beside
// the same work in plain double.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "lib3d/geometry/projection.h"
#include "lib3d/geometry/transform.h"

namespace {

using num::Real48;

// The 1024 operands are fixed (sin(i)·1000 + 1.5), so every run and both loop kinds see the same
// values, roughly between −998.5 and 1001.5.
std::vector<Real48> Operands() {
  std::vector<Real48> v;
  for (int i = 1; i <= 1024; ++i) v.push_back(Real48(std::sin(i) * 1000 + 1.5));
  return v;
}

template <class Op>
void RealLoop(benchmark::State& state, Op op) {
  auto v = Operands();
  size_t i = 0;
  for (auto _ : state) {
    // The mask 1023 wraps the index over the 1024 operands. Each step pairs neighbours, so i =
    // 1023 takes v[1023] and v[0].
    Real48 r = op(v[i & 1023], v[(i + 1) & 1023]);
    benchmark::DoNotOptimize(r);
    ++i;
  }
}

template <class Op>
void DoubleLoop(benchmark::State& state, Op op) {
  std::vector<double> v;
  for (auto r : Operands()) v.push_back(r.ToDouble());
  size_t i = 0;
  for (auto _ : state) {
    double r = op(v[i & 1023], v[(i + 1) & 1023]);
    benchmark::DoNotOptimize(r);
    ++i;
  }
}

void Real48Add(benchmark::State& s) {
  RealLoop(s, [](Real48 a, Real48 b) { return a + b; });
}
void Real48Sub(benchmark::State& s) {
  RealLoop(s, [](Real48 a, Real48 b) { return a - b; });
}
void Real48Mul(benchmark::State& s) {
  RealLoop(s, [](Real48 a, Real48 b) { return a * b; });
}
void Real48Div(benchmark::State& s) {
  RealLoop(s, [](Real48 a, Real48 b) { return a / b; });
}
void DoubleAdd(benchmark::State& s) {
  DoubleLoop(s, [](double a, double b) { return a + b; });
}
void DoubleSub(benchmark::State& s) {
  DoubleLoop(s, [](double a, double b) { return a - b; });
}
void DoubleMul(benchmark::State& s) {
  DoubleLoop(s, [](double a, double b) { return a * b; });
}
void DoubleDiv(benchmark::State& s) {
  DoubleLoop(s, [](double a, double b) { return a / b; });
}
// The registrations alternate Real48 and double, so each operation's two timings are listed side
// by side.
BENCHMARK(Real48Add);
BENCHMARK(DoubleAdd);
BENCHMARK(Real48Sub);
BENCHMARK(DoubleSub);
BENCHMARK(Real48Mul);
BENCHMARK(DoubleMul);
BENCHMARK(Real48Div);
BENCHMARK(DoubleDiv);

void Real48TransformAndProject(benchmark::State& state) {
  geo::Projection projection;
  geo::InitProjection(projection);
  const geo::Viewport viewport{639, 479};
  geo::Transform t;
  t.InitIdentity();
  t.RotateZ(Real48(30));
  t.RotateX(Real48(20));
  t.Translate(Real48(10), Real48(-20), Real48(5));
  std::vector<geo::Vec3> pts;
  for (int i = 0; i < 64; ++i)
    pts.push_back({Real48(i * 3.5 - 100), Real48(i * -1.25 + 40), Real48((i % 7) * 10.0)});
  size_t i = 0;
  // Each iteration transforms and projects one of the 64 points, cycling with i & 63.
  for (auto _ : state) {
    geo::Vec3 w;
    geo::ScreenPoint s;
    t.TransformPoint(w, pts[i & 63]);
    geo::ProjectPoint(projection, viewport, w, s);
    benchmark::DoNotOptimize(s);
    ++i;
  }
}
BENCHMARK(Real48TransformAndProject);

void DoubleTransformAndProject(benchmark::State& state) {
  // c1 and s1 are both √0.5 ≈ 0.7071. With w = (0, 0, 0), the screen values before rounding are
  // 500·0.639 ≈ 319.5 and 500·0.479 ≈ 239.5.
  const double c1 = std::sqrt(0.5), s1 = c1, kx = 0.639, ky = 0.479;
  double m[9], t[3] = {10, -20, 5};
  double a = 30 * M_PI / 180, b = 20 * M_PI / 180;
  // RotateZ(30) then RotateX(20), as row-vector matrices.
  double rz[9] = {std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1};
  double rx[9] = {1, 0, 0, 0, std::cos(b), std::sin(b), 0, -std::sin(b), std::cos(b)};
  // m is the product rz·rx: entry (i, j) is row i of rz times column j of rx. With row vectors,
  // p·m applies the Z rotation first and the X rotation after it.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      m[3 * i + j] = rz[3 * i] * rx[j] + rz[3 * i + 1] * rx[3 + j] + rz[3 * i + 2] * rx[6 + j];
  std::vector<std::array<double, 3>> pts;
  for (int i = 0; i < 64; ++i) pts.push_back({i * 3.5 - 100, i * -1.25 + 40, (i % 7) * 10.0});
  size_t i = 0;
  for (auto _ : state) {
    const auto& p = pts[i & 63];
    double w[3];
    // w is p·m + t. The brackets fix the order of the additions, and the translation is added
    // after the rotation.
    for (int j = 0; j < 3; ++j) w[j] = ((p[0] * m[j] + p[1] * m[3 + j]) + p[2] * m[6 + j]) + t[j];
    // lround rounds halves away from zero, and the result is narrowed to short, as the screen
    // point holds it.
    short sx = static_cast<short>(std::lround(((c1 * w[0] + 500) - c1 * w[1]) * kx));
    short sy = static_cast<short>(std::lround((((500 - w[2]) + s1 * w[0]) + s1 * w[1]) * ky));
    benchmark::DoNotOptimize(sx);
    benchmark::DoNotOptimize(sy);
    ++i;
  }
}
BENCHMARK(DoubleTransformAndProject);

}  // namespace
