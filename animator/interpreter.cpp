// Interpreter: construction and the clean start.
#include "animator/interpreter.h"

#include <utility>

namespace zelmo {

Interpreter::Interpreter(graph::Device& device, rt::Console console)
    : device(device), console(std::move(console)) {}

void Interpreter::Reset() {
  cur.Start(script);
  LoopStack = {};
  LoopDepth = 1;
  objectSlots = ObjectSlots{};
  macros = MacroState{};
  env.Variables = {};
}

}  // namespace zelmo
