// Command line and option files: the script's name, the options (none defined: every one ends
// the program with the usage text), the banner, and opening the script.
#pragma once

#include <cstdio>
#include <string>
#include <vector>
#include "platform/runtime/exit_codes.h"

namespace zelmo {

class Interpreter;

inline constexpr int kUsageCode = rt::exit_code::kUsage;
inline constexpr int kOpenErrorCode = rt::exit_code::kNotFound;

// The one plain argument; options and option files end the program with the usage text.
std::string ParseCommandLine(Interpreter& in, const std::vector<std::string>& args);

// Whether an argument is a script name: it does not start with "-", "/" or "@", or it starts
// with "/" and names an existing file (as written, or with ".m3d" added), a script given by its
// absolute path.
bool IsScriptArgument(const std::string& arg);

// Adds ".m3d" to a name without a "." and opens it, looking further as file_lookup.h says when
// it is not there as written; scriptName becomes the name of the file opened. On failure reports
// the I/O error number and ends the program with exit code 8.
std::FILE* OpenScript(Interpreter& in, std::string& scriptName);

[[noreturn]] void RejectOption(Interpreter& in, const std::string& option);
// Closes graphics first, so the text shows on the text screen.
[[noreturn]] void ShowUsage(Interpreter& in);

}  // namespace zelmo
