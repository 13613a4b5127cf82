// Command line and option files: the script's name, the options (none defined: every one ends
// the program with the usage text), the banner, and opening the script.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zelmo {

inline constexpr int kUsageCode = 1;
inline constexpr int kOpenErrorCode = 8;

// The one plain argument; options and option files end the program with the usage text.
std::string ParseCommandLine(const std::vector<std::string>& args);

// Adds ".m3d" to a name without a "." and opens it; on failure reports the I/O error number
// and ends the program with exit code 8.
std::FILE* OpenScript(std::string& scriptName);

[[noreturn]] void RejectOption(const std::string& option);
[[noreturn]] void ShowUsage();

}  // namespace zelmo
