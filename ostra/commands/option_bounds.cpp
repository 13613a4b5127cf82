// Option bounds: the value parsed as a double, then held to its range.
#include "ostra/commands/option_bounds.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ostra::commands {

namespace {

std::string Text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

CLI::Validator Within(double lo, double hi) {
  const std::string range = Text(lo) + " to " + Text(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& value) -> std::string {
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        if (value.empty() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) {
          return value + " is not a number from " + range;
        }
        return "";
      },
      "NUMBER in " + range);
}

}  // namespace ostra::commands
