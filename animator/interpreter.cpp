// Interpreter state: the clean start.
#include "animator/interpreter.h"

namespace zelmo {

void Interpreter::Reset() { cur.Start(script); }

}  // namespace zelmo
