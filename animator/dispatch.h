// Dispatch: the table from command characters to commands, and the main loop that runs it.
#pragma once

#include "animator/interpreter.h"

namespace zelmo {

// The command for a character; nullptr for characters that are stepped over.
Command CommandFor(char c);

// Runs commands one character at a time until the cursor passes the last line.
void RunScript(Interpreter& in);

// One turn of RunScript's loop: the character at the cursor (a command, or one stepped over).
// False once the cursor has passed the last line. A host that must not block runs these.
bool StepScript(Interpreter& in);

}  // namespace zelmo
