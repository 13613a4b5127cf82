// Fuzz target: the command line with option files. The input is split at NUL bytes: the first
// piece is the option file "o.opt", the others are the arguments; an empty script "s.m3d" is
// there to be named. Every run ends with a known exit code and prints nothing that could steer
// a terminal.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "animator/zelmo.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/runtime/console.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  fuzz::WriteFile("s.m3d", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(static_cast<char>(data[i]));
    }
  }
  if (pieces.size() > 9) return 0;  // a few arguments say all there is to say
  fuzz::WriteFile("o.opt", pieces[0]);
  const std::vector<std::string> args(pieces.begin() + 1, pieces.end());

  static fuzz::BoundedScreen screen(graph::Nanos{100'000'000});
  std::ostringstream out, err;
  const int code = zelmo::RunZelmo(screen, args, rt::Console(out, err));
  if (!fuzz::KnownExitCode(code) || screen.open()) __builtin_trap();
  if (!fuzz::PrintableForTerminal(out.str()) || !fuzz::PrintableForTerminal(err.str()))
    __builtin_trap();
  return 0;
}
