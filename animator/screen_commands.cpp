// Screen commands: straight calls of the graphics layer.
#include "animator/screen_commands.h"

#include "animator/graphics_startup.h"
#include "platform/graph/graph.h"

namespace zelmo {

void BackgroundColour(Interpreter&) {
  graph::SetColor(0);
}
void HighestColour(Interpreter&) {
  graph::SetColor(MaxColor());
}
void ClearScreen(Interpreter&) {
  graph::ClearDevice();
}

}  // namespace zelmo
