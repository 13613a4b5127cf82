// Program end: Halt, RunError and the one place that catches them.
#include "platform/runtime/program.h"

#include <cstdio>
#include <ostream>

namespace rt {

void Halt(int code) {
  throw ProgramEnd{code};
}

void RunError(int code, std::uint16_t offset) {
  throw RunTimeError{code, offset};
}

// The segment is always 0001 and the offset is four upper-case hex digits, so code 200 at offset
// 0x1A gives "Runtime error 200 at 0001:001A."
std::string RunErrorText(int code, std::uint16_t offset) {
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", 0x0001u, static_cast<unsigned>(offset));
  return "Runtime error " + std::to_string(code) + " at " + address + ".";
}

std::optional<int> RunPart(ExitChain& exits, const Console& console,
                           const std::function<void()>& part) {
  try {
    part();
  } catch (const ProgramEnd& end) {
    exits.RunExitSteps();
    return end.code;
  } catch (const RunTimeError& error) {
    // The exit steps run before the report is written, so anything they print comes first.
    exits.RunExitSteps();
    console.Err() << RunErrorText(error.code, error.offset) << std::endl;
    return error.code;
  }
  // A normal return gives no code, and the exit steps have not run yet; EndProgram is left to run
  // them.
  return std::nullopt;
}

int EndProgram(ExitChain& exits) {
  exits.RunExitSteps();
  return 0;
}

int RunProgram(ExitChain& exits, const Console& console, const std::function<void()>& body) {
  // A Halt(0) still gives a value here, so it returns 0 without going through EndProgram; its exit
  // steps already ran in RunPart and do not run twice.
  if (std::optional<int> code = RunPart(exits, console, body)) return *code;
  return EndProgram(exits);
}

}  // namespace rt
