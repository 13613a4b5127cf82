// Dispatch: the table from command characters to commands, and the main loop that runs it.
#pragma once

#include "animator/interpreter.h"

namespace zelmo {

// The command for a character; nullptr for characters that are stepped over.
Command CommandFor(char c);

// Runs commands one character at a time until the cursor passes the last line.
void RunScript(Interpreter& in);

}  // namespace zelmo
