// Interpreter state: the clean start.
#include "animator/interpreter.h"

#include "expr/variables.h"

namespace zelmo {

void Interpreter::Reset() {
  cur.Start(script);
  LoopStack = {};
  LoopDepth = 1;
  slots = ObjectSlots{};
  macros = MacroState{};
  expr::ResetVariables();
}

}  // namespace zelmo
