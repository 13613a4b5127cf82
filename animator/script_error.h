// Script errors: how a run reports what is wrong with its script and ends with code 100. The
// command line's usage and open errors (command_line.h) and the graphics failure
// (graphics_startup.h) report on their own; the evaluator and the libraries report nothing.
#pragma once

#include <string>

#include "animator/interpreter.h"
#include "platform/runtime/exit_codes.h"

namespace zelmo {

inline constexpr int kScriptErrorCode = rt::exit_code::kScriptError;

// Closes graphics, names the script line and the message, and ends the program.
[[noreturn]] void ScriptError(const Interpreter& in, const std::string& message);

// How a failed Expect reports: through ScriptError, or as the message alone on one line, naming
// no line and leaving graphics for the exit step to close (the commas of "G").
enum class Report { kScriptError, kMessageOnly };

// Steps over ch at the cursor; any other character there ends the program with the message,
// reported as report says.
void Expect(Interpreter& in, char ch, const std::string& message,
            Report report = Report::kScriptError);

}  // namespace zelmo
