// The animation of one paint, step by step as the frame table gives it.
#include "windemo/demo_paint.h"

#include <array>

namespace rotawin {

namespace {

const num::Real48 kRotationStep(6.0);

// One step of a frame: whose object, in which colour, turned which way, moved along which axis
// and which way.
struct FrameStep {
  int object;  // 0 .. 3
  int colour;  // 0 .. 3
  int turn;    // +1 or -1 times the rotation step
  obj::Axis axis;
  int move;  // +1 or -1 times the axis' step
};

constexpr std::array<FrameStep, 4> kGather = {{
    {0, 0, +1, obj::Axis::X, +1},
    {1, 1, -1, obj::Axis::X, -1},
    {2, 2, +1, obj::Axis::Y, +1},
    {3, 3, -1, obj::Axis::Y, -1},
}};
constexpr std::array<FrameStep, 4> kSpread = {{
    {0, 3, -1, obj::Axis::X, -1},
    {1, 2, +1, obj::Axis::X, +1},
    {2, 1, -1, obj::Axis::Y, -1},
    {3, 0, +1, obj::Axis::Y, +1},
}};

std::uint8_t Component(rt::RandomNumbers& random) {
  return static_cast<std::uint8_t>(random.Random(255));
}

}  // namespace

void PaintFrames(DemoState& state, desk::DeviceContext& dc) {
  std::array<desk::Rgb, 4> colours;
  for (desk::Rgb& c : colours) {
    c.r = Component(state.random);
    c.g = Component(state.random);
    c.b = Component(state.random);
  }
  if (state.SpreadPass) {
    state.StepX = static_cast<std::uint8_t>(state.random.Random(20) + 1);
    state.StepY = static_cast<std::uint8_t>(state.random.Random(20) + 1);
  }
  const auto& steps = state.SpreadPass ? kSpread : kGather;
  const obj::draw::DcTarget target{dc, state.view.projection, state.view.viewport};
  const desk::PenHandle white = desk::GetStockObject(desk::StockObject::WhitePen);
  const desk::PenHandle remembered = dc.SelectObject(white);
  desk::PenHandle previous = white;
  for (state.FrameNo = 1; state.FrameNo <= kFrames; ++state.FrameNo) {
    for (const FrameStep& s : steps) {
      dc.SelectObject(remembered);
      desk::DeleteObject(previous);
      previous = desk::CreatePen(desk::PenStyle::Solid, 1, colours[s.colour]);
      dc.SelectObject(previous);
      obj::WireObject& o = *state.DemoObjects[s.object];
      o.Draw(target);
      o.RotateAboutAxis(obj::Axis::Z, s.turn > 0 ? kRotationStep : -kRotationStep);
      const num::Real48 step(s.axis == obj::Axis::X ? state.StepX : state.StepY);
      o.MoveAlongAxis(s.axis, s.move > 0 ? step : -step);
    }
  }
  state.FrameNo = kFrames;
  state.SpreadPass = !state.SpreadPass;
  dc.SelectObject(remembered);
  desk::DeleteObject(previous);
}

}  // namespace rotawin
