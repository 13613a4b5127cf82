// Interpreter state: the clean start.
#include "animator/interpreter.h"

namespace zelmo {

void Interpreter::Reset() {
  cur.Start(script);
  LoopStack = {};
  LoopDepth = 1;
}

}  // namespace zelmo
