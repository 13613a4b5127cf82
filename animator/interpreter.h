// Interpreter state: everything one run of a script owns, in one object with a clean start.
#pragma once

#include "animator/cursor.h"
#include "animator/script.h"

namespace zelmo {

struct Interpreter {
  Script script;
  Cursor cur;

  // The start-up's clean state: cursor on line 1, column 1.
  void Reset();
};

// A command runs with Column on its character and leaves the cursor on the last character it
// consumed (or one further, where its rules say so).
using Command = void (*)(Interpreter&);

}  // namespace zelmo
