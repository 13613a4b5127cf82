// Script errors: the report that names the script line, and the program end with code 100.
#pragma once

#include <string>

#include "animator/interpreter.h"

namespace zelmo {

inline constexpr int kScriptErrorCode = 100;

[[noreturn]] void ScriptError(const Interpreter& in, const std::string& message);

}  // namespace zelmo
