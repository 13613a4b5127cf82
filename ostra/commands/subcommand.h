// ostra's subcommands as data: one row per subcommand, so adding one is adding a row.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <span>

namespace ostra::commands {

// What a subcommand does once its command line is parsed; the result is the exit code.
using Action = std::function<int()>;

struct Subcommand {
  const char* name;
  const char* help;
  // Adds the subcommand's arguments and options to `command`, bound to state the returned
  // action owns.
  Action (*setUp)(CLI::App& command);
};

// Every subcommand, in the order --help lists them.
std::span<const Subcommand> All();

Action SetUpInfo(CLI::App& command);
Action SetUpImport(CLI::App& command);
Action SetUpExport(CLI::App& command);
Action SetUpRender(CLI::App& command);
Action SetUpCheck(CLI::App& command);

}  // namespace ostra::commands
