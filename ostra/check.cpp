// ostra check: a silent run, Zelmo's report caught and turned into FILE:LINE: message.
#include "ostra/check.h"

#include <cmath>
#include <regex>
#include <sstream>

#include "ostra/script_run.h"
#include "platform/graph/headless_screen.h"
#include "platform/runtime/console.h"
#include "platform/runtime/exit_codes.h"
#include "platform/runtime/visible_text.h"

namespace ostra {

int CheckScript(const std::string& script, double maxSeconds, std::ostream& err) {
  const auto bound = static_cast<graph::Nanos>(std::llround(maxSeconds * 1e9));
  // Sampled never: the first sample is beyond the bound.
  graph::HeadlessScreen screen(static_cast<double>(bound) + 2, bound, false,
                               [](const graph::Raster&, std::int64_t, const graph::DirtyBox&) {});
  std::ostringstream out, report;
  const int code = RunOnScreen(script, screen, rt::Console(out, report));
  const std::string file = rt::VisibleText(ScriptFileName(script));
  if (code == 0 && screen.HitBound()) {
    // What lies past the bound was never run: not a success.
    err << file << ": still running at the bound of " << maxSeconds
        << " virtual seconds (--max-seconds); what follows was not checked" << std::endl;
    return rt::exit_code::kBoundReached;
  }
  if (code == 0) return 0;
  const std::string text = report.str();
  static const std::regex kScriptError(
      "Zelmo error detected in line (\\d+)\\n Message Received - ([^\\n]*)");
  std::smatch m;
  if (std::regex_search(text, m, kScriptError)) {
    err << file << ":" << m[1] << ": " << rt::VisibleText(m[2].str()) << std::endl;
    return code;
  }
  std::string line;
  std::istringstream lines(text + out.str());
  while (std::getline(lines, line)) {
    if (!line.empty()) err << file << ": " << rt::VisibleText(line) << std::endl;
  }
  return code;
}

}  // namespace ostra
