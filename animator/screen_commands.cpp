// Screen commands: straight calls of the run's device.
#include "animator/screen_commands.h"

namespace zelmo {

void BackgroundColour(Interpreter& in) {
  in.device.SetColor(0);
}
void HighestColour(Interpreter& in) {
  in.device.SetColor(in.MaxColor);
}
void ClearScreen(Interpreter& in) {
  in.device.ClearDevice();
}

}  // namespace zelmo
