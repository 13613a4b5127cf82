// ostra: the toolkit's command line. Each subcommand is a row of the table in commands/; main
// parses with CLI11, runs the chosen row's action and turns a ToolError into its exit code.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "ostra/commands/subcommand.h"
#include "ostra/tool_error.h"
#include "platform/runtime/exit_codes.h"
#include "platform/runtime/version.h"
#include "platform/runtime/visible_text.h"

namespace {

// The footer of --help, from the one list of exit codes.
std::string ExitCodes() {
  namespace x = rt::exit_code;
  auto n = [](int code) { return std::to_string(code); };
  return "Exit codes: " + n(x::kDone) + " done; " + n(x::kUsage) + " usage; " + n(x::kUnreadable) +
         " a file cannot be read; " + n(x::kTooLarge) +
         " a model over the object files'\nlimits; " + n(x::kUnwritable) +
         " the output cannot be written; " + n(x::kBoundReached) +
         " check: the script still ran at --max-seconds.\nrender and check end with Zelmo's " +
         "codes: " + n(x::kNotFound) + " script\nnot found, " + n(x::kScriptError) +
         " script error, " + n(x::kDivisionByZero) + "/" + n(x::kFloatingOverflow) + "/" +
         n(x::kInvalidOperation) + " arithmetic failures.";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"ostra: render Zelmo scripts without a display, import and inspect models", "ostra"};
  app.set_version_flag("--version", std::string("ostra ") + rt::kVersion);
  app.require_subcommand(1);
  app.footer(ExitCodes());
  // A parse error repeats what was typed: its control bytes are shown, never sent.
  app.failure_message([](const CLI::App* app, const CLI::Error& e) {
    const std::string text = CLI::FailureMessage::simple(app, e);
    std::string shown = "ostra: ";
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      shown += rt::VisibleText(std::string_view(text).substr(at, end - at));
      if (end < text.size()) shown += '\n';
      at = end + 1;
    }
    return shown;
  });

  std::vector<std::pair<CLI::App*, ostra::commands::Action>> rows;
  for (const ostra::commands::Subcommand& row : ostra::commands::All()) {
    CLI::App* command = app.add_subcommand(row.name, row.help);
    rows.emplace_back(command, row.setUp(*command));
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : ostra::kExitUsage;
  }

  try {
    for (auto& [command, action] : rows) {
      if (*command) return action();
    }
  } catch (const ostra::ToolError& e) {
    std::cerr << "ostra: " << rt::VisibleText(e.what()) << std::endl;
    return e.code();
  }
  return 0;
}
