// Graphics start-up: InitGraphics and its exit step.
#include "animator/graphics_startup.h"

#include <ostream>

#include "animator/interpreter.h"
#include "platform/runtime/exit_codes.h"
#include "platform/runtime/program.h"
#include "platform/runtime/visible_text.h"

namespace zelmo {

void InitGraphics(Interpreter& in) {
  // The step goes in before the start, so it also runs when the start fails.
  rt::ExitChain& exits = in.exits;
  graph::Device& device = in.device;
  exits.ExitProc() = [&exits, &device, previous = exits.ExitProc()] {
    exits.ExitProc() = previous;
    device.CloseGraph();
  };
  device.AttachProgram(exits, in.console);
  int driver = graph::kDetect, mode = 0;
  device.InitGraph(driver, mode, "");
  int result = device.GraphResult();
  if (result != graph::grOk) {
    in.console.Err() << "Graphics error: " << rt::VisibleText(device.GraphErrorMsg(result))
                     << std::endl;
    rt::Halt(rt::exit_code::kUsage);
  }
  in.MaxColor = static_cast<std::int16_t>(device.GetMaxColor());
  in.viewport.ScreenMaxX = static_cast<std::int16_t>(device.GetMaxX());
  in.viewport.ScreenMaxY = static_cast<std::int16_t>(device.GetMaxY());
}

}  // namespace zelmo
