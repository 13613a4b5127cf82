// Command line and option files: the script's name, the options (none defined: every one ends
// the program with the usage text), the banner, and opening the script.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zelmo {

class Interpreter;

inline constexpr int kUsageCode = 1;
inline constexpr int kOpenErrorCode = 8;

// The one plain argument; options and option files end the program with the usage text.
std::string ParseCommandLine(Interpreter& in, const std::vector<std::string>& args);

// Adds ".m3d" to a name without a "." and opens it; on failure reports the I/O error number
// and ends the program with exit code 8.
std::FILE* OpenScript(Interpreter& in, std::string& scriptName);

[[noreturn]] void RejectOption(Interpreter& in, const std::string& option);
// Closes graphics first, so the text shows on the text screen.
[[noreturn]] void ShowUsage(Interpreter& in);

}  // namespace zelmo
