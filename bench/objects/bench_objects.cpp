// Object library costs: a transformation is fixed work, a projection visits every point, and a
// cached Draw only draws lines.
#include <benchmark/benchmark.h>

#include "lib3d/geometry/projection.h"
#include "lib3d/objects/group_object.h"
#include "lib3d/objects/wire_object.h"
#include "platform/graph/null_device.h"
#include "examples/generator/example_objects.h"

namespace {

// The parallel projection on a 640 x 480 screen that draws nothing.
struct Screen {
  Screen() { geo::InitProjection(projection); }
  graph::NullDevice device;
  geo::Projection projection;
  geo::Viewport viewport{639, 479};
  obj::draw::Screen target{device, projection, viewport};
};

// An object of n points on a circle, each joined to the next.
std::unique_ptr<obj::WireObject> Ring(int n) {
  auto o = std::make_unique<obj::WireObject>("ring", 15);
  for (int i = 0; i < n; ++i) {
    num::Real48 a = num::Real48(i * 360.0 / n) / num::Real48(180) * num::Pi();
    o->AddPoint(
        geo::Vec3{num::Cos(a) * num::Real48(100), num::Sin(a) * num::Real48(100), num::Real48(0)});
  }
  for (int i = 1; i <= n; ++i)
    o->AddEdge(static_cast<std::int16_t>(i), static_cast<std::int16_t>(i % n + 1));
  o->ComputeCentre();
  return o;
}

void BM_RotateAboutCentre(benchmark::State& state) {
  auto o = Ring(static_cast<int>(state.range(0)));
  for (auto _ : state) o->RotateAboutAxis(obj::Axis::Z, num::Real48(1));
}
BENCHMARK(BM_RotateAboutCentre)->Arg(8)->Arg(255);

void BM_RotateAndDraw(benchmark::State& state) {
  Screen screen;
  auto o = Ring(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    o->RotateAboutAxis(obj::Axis::Z, num::Real48(1));
    o->Draw(screen.target);
  }
}
BENCHMARK(BM_RotateAndDraw)->Arg(8)->Arg(255);

void BM_CachedDraw(benchmark::State& state) {
  Screen screen;
  auto o = Ring(static_cast<int>(state.range(0)));
  for (auto _ : state) o->Draw(screen.target);
}
BENCHMARK(BM_CachedDraw)->Arg(8)->Arg(255);

void BM_RobotTurnAndDraw(benchmark::State& state) {
  Screen screen;
  auto robot = examples::Robot("robot");
  robot->ComputeCentre();
  for (auto _ : state) {
    robot->RotateAboutAxis(obj::Axis::Z, num::Real48(1));
    robot->RotateChild(3, obj::Axis::X, num::Real48(5));
    robot->Draw(screen.target);
  }
}
BENCHMARK(BM_RobotTurnAndDraw);

}  // namespace
