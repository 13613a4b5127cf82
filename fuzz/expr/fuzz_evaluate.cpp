// Fuzz target: any line and start column must evaluate, end the program through a run-time
// error, or nothing else; the cursor stays within one step per character of the line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "expr/evaluator.h"
#include "platform/runtime/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  expr::Environment env;
  std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
  int column = 1 + data[0] % 8;
  const int start = column;
  try {
    expr::Evaluate(line, column, env);
  } catch (const rt::RunTimeError&) {
    return 0;
  }
  // Every character is stepped over at most twice (once read, once as a closing character).
  if (column < start - 1 || column > start + 2 * static_cast<int>(line.size()) + 2)
    __builtin_trap();
  return 0;
}
