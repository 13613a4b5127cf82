// Fuzz target: whole scripts, played on the bounded screen beside the example objects (box,
// pyr, robot). A script that runs past the virtual-time bound is ended there and is no finding;
// every run ends with a known exit code, graphics closed, and prints nothing that could steer a
// terminal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "animator/zelmo.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/runtime/console.h"
#include "examples/generator/example_objects.h"

namespace {
// A tenth of a second of the modelled screen: about 5,000 commands or 15,000 line pixels, enough
// for every command to run many times over; a longer bound only repeats the same paths slower.
constexpr graph::Nanos kBound = 100'000'000;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  std::string failed;
  if (examples::WriteExamples(".", failed) != obj::kIoOk) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("s.m3d", std::string_view(reinterpret_cast<const char*>(data), size));
  static fuzz::BoundedScreen screen(kBound);
  std::ostringstream out, err;
  const int code = zelmo::RunZelmo(screen, {"s.m3d"}, rt::Console(out, err));
  if (!fuzz::KnownExitCode(code) || screen.open()) __builtin_trap();
  if (!fuzz::PrintableForTerminal(out.str()) || !fuzz::PrintableForTerminal(err.str()))
    __builtin_trap();
  return 0;
}
