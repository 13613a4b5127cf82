// Interpreter state: everything one run of a script owns, in one object with a clean start.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "animator/cursor.h"
#include "animator/macro_commands.h"
#include "animator/object_slots.h"
#include "animator/script.h"

namespace zelmo {

inline constexpr int kMaxLoops = 10;

// An open loop: where its body starts and how many more times it repeats.
struct LoopEntry {
  int resumeColumn = 0;  // the Column at which the count expression ended
  int resumeLine = 0;    // the LineNo of the ">"
  std::int16_t count = 0;
};

struct Interpreter {
  Script script;
  Cursor cur;
  std::string scriptFolder;  // object files not found as named are looked for here too

  std::array<LoopEntry, kMaxLoops> LoopStack{};
  int LoopDepth = 1;  // 1 + the number of open loops

  ObjectSlots slots;
  MacroState macros;

  // The start-up's clean state: cursor on line 1, column 1, no loop open, no slot loaded or
  // selected, axis X, variables 0.
  void Reset();
};

// A command runs with Column on its character and leaves the cursor on the last character it
// consumed (or one further, where its rules say so).
using Command = void (*)(Interpreter&);

}  // namespace zelmo
