// The toolkit's failures: one line for the user and the exit code that goes with it.
#pragma once

#include <stdexcept>
#include <string>
#include "platform/runtime/exit_codes.h"

namespace ostra {

// Exit codes of the toolkit's own failures. Rendering and checking a script end with Zelmo's
// codes instead (8 script not opened, 100 script error, 200/205/207 arithmetic).
inline constexpr int kExitUsage = rt::exit_code::kUsage;
inline constexpr int kExitUnreadable = rt::exit_code::kUnreadable;
inline constexpr int kExitTooLarge = rt::exit_code::kTooLarge;
inline constexpr int kExitUnwritable = rt::exit_code::kUnwritable;

// Thrown with the whole line to show (without the program name) and the exit code.
class ToolError : public std::runtime_error {
 public:
  ToolError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace ostra
