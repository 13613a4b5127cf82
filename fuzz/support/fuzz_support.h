// Fuzz support: a private scratch folder the targets write their inputs into, the screen whole
// runs play on (a raster with a virtual clock and a bound on it), and the checks every target
// applies to what a run prints.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/graph/bounded_screen.h"
#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/graph/virtual_clock.h"
#include "platform/runtime/exit_codes.h"
#include "platform/runtime/program.h"

namespace fuzz {

// Makes a fresh folder the working directory for the rest of the process: in memory (/dev/shm)
// where there is one, as every run writes its input there, else under TMPDIR.
inline void EnterScratchFolder() {
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string base = root / "ostra-fuzz-XXXXXX";
  if (!mkdtemp(base.data())) std::abort();
  std::filesystem::current_path(base);
  static const std::string folder = base;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

inline void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The exit code a run gets when the virtual clock passes the bound: a script that loops for
// ever is legitimate, the bound ends it.
inline constexpr int kTimeBound = 250;

// The screen the targets run on: the raster and the virtual clock; past the bound the program
// ends with kTimeBound.
class BoundedScreen : public graph::BoundedScreen {
 public:
  explicit BoundedScreen(graph::Nanos bound) : graph::BoundedScreen(bound, kTimeBound) {}
};

// Every exit code a run may end with; anything else is a finding.
inline bool KnownExitCode(int code) {
  switch (code) {
    case rt::exit_code::kDone:
    case rt::exit_code::kUsage:
    case rt::exit_code::kNotFound:
    case rt::exit_code::kScriptError:
    case rt::exit_code::kDivisionByZero:
    case rt::exit_code::kFloatingOverflow:
    case rt::exit_code::kInvalidOperation:
    case kTimeBound:
      return true;
    default:
      return false;
  }
}

// What a run prints reaches a terminal: no control character but the line end, no DEL.
inline bool PrintableForTerminal(std::string_view text) {
  for (unsigned char c : text) {
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
  }
  return true;
}

}  // namespace fuzz
