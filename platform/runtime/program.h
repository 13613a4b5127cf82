// Program end: how any depth of the code ends the program, and how main turns that into an exit
// code after running the exit steps.
//
// Ending the program throws; nothing but RunProgram catches, so tests can run many programs in
// one process and check their codes and console texts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/console.h"
#include "platform/runtime/exit_chain.h"
#include "platform/runtime/exit_codes.h"

namespace rt {

// Thrown by Halt: a normal or reported end with an exit code.
struct ProgramEnd {
  int code;
};

// Thrown by RunError: a failed run-time operation.
struct RunTimeError {
  int code;
  std::uint16_t offset;  // where it failed, shown as the code address
};

// Ends the program with an exit code. The exit steps run in RunProgram.
[[noreturn]] void Halt(int code);

// Run-time error codes.
inline constexpr int kDivisionByZero = exit_code::kDivisionByZero;
inline constexpr int kFloatingOverflow = exit_code::kFloatingOverflow;
inline constexpr int kInvalidOperation = exit_code::kInvalidOperation;

// Ends the program with a run-time error report: exit steps first, then
// "Runtime error N at SSSS:OOOO." on the program's console; the exit code is N.
[[noreturn]] void RunError(int code, std::uint16_t offset = 0);

// The text of the report for an error (without line end).
std::string RunErrorText(int code, std::uint16_t offset);

// Runs a program body to its end. A normal return, a Halt and a RunError all run the program's
// exit steps; the result is the exit code (0 for a normal return).
int RunProgram(ExitChain& exits, const Console& console, const std::function<void()>& body);

// Runs one part of a program that a host runs a part at a time. A Halt or a RunError in it ends
// the program as RunProgram does and gives the exit code; a normal return gives none (the
// program goes on; EndProgram ends it normally, running its exit steps).
std::optional<int> RunPart(ExitChain& exits, const Console& console,
                           const std::function<void()>& part);
int EndProgram(ExitChain& exits);

}  // namespace rt
