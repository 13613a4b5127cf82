// Graphics start-up: InitGraphics and its exit step.
#include "animator/graphics_startup.h"

#include <ostream>

#include "lib3d/geometry/projection.h"
#include "platform/graph/graph.h"
#include "platform/runtime/console.h"
#include "platform/runtime/exit_chain.h"
#include "platform/runtime/program.h"
#include "platform/runtime/visible_text.h"

namespace zelmo {

namespace {
std::int16_t g_maxColor = 0;
}  // namespace

std::int16_t MaxColor() {
  return g_maxColor;
}

void ResetGraphicsStartup() {
  g_maxColor = 0;
}

void InitGraphics() {
  // The step goes in before the start, so it also runs when the start fails.
  rt::ExitProc() = [previous = rt::ExitProc()] {
    rt::ExitProc() = previous;
    graph::CloseGraph();
  };
  int driver = graph::kDetect, mode = 0;
  graph::InitGraph(driver, mode, "");
  int result = graph::GraphResult();
  if (result != graph::grOk) {
    rt::Err() << "Graphics error: " << rt::VisibleText(graph::GraphErrorMsg(result)) << std::endl;
    rt::Halt(1);
  }
  g_maxColor = static_cast<std::int16_t>(graph::GetMaxColor());
  geo::Projection().ScreenMaxX = static_cast<std::int16_t>(graph::GetMaxX());
  geo::Projection().ScreenMaxY = static_cast<std::int16_t>(graph::GetMaxY());
}

}  // namespace zelmo
