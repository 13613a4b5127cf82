// ostra info FILE [--points] [--edges] [--json]
#include <iostream>
#include <memory>

#include "ostra/commands/subcommand.h"
#include "ostra/info.h"

namespace ostra::commands {

// Binds FILE and the three flags into Args behind a shared pointer, so the returned action still
// sees the parsed values after parsing ends; it prints to standard output and always returns 0.
Action SetUpInfo(CLI::App& command) {
  struct Args {
    InfoOptions info;
    std::string file;
  };
  auto a = std::make_shared<Args>();
  command.add_option("FILE", a->file, "the object or compound file")->required();
  command.add_flag("--points", a->info.points, "list the points");
  command.add_flag("--edges", a->info.edges, "list the edges");
  command.add_flag("--json", a->info.json, "print JSON for tools");
  return [a] {
    PrintInfo(a->file, a->info, std::cout);
    return 0;
  };
}

}  // namespace ostra::commands
