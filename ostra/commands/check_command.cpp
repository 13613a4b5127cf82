// ostra check SCRIPT [--max-seconds S]
#include <iostream>
#include <memory>

#include "ostra/check.h"
#include "ostra/commands/option_bounds.h"
#include "ostra/commands/subcommand.h"

namespace ostra::commands {

// The returned action runs the check with the parsed options and passes CheckScript's code on as
// the command's exit code; the report goes to standard error.
Action SetUpCheck(CLI::App& command) {
  struct Args {
    std::string script;
    double seconds = 60;
  };
  // The options write into this shared record, which the action keeps alive after setup returns.
  auto a = std::make_shared<Args>();
  command.add_option("SCRIPT", a->script, "the script")->required();
  command
      .add_option("--max-seconds", a->seconds,
                  "stop after this many virtual seconds, 0.01 to 3600 (reaching it fails)")
      ->check(Within(0.01, kMaxSecondsCeiling))
      ->capture_default_str();
  return [a] { return CheckScript(a->script, a->seconds, std::cerr); };
}

}  // namespace ostra::commands
