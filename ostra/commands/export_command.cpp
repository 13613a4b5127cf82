// ostra export FILE OUT.obj
#include <memory>

#include "ostra/commands/subcommand.h"
#include "ostra/object_io.h"
#include "ostra/output_rules.h"

namespace ostra::commands {

Action SetUpExport(CLI::App& command) {
  struct Args {
    std::string file, out;
  };
  // Shared, so the fields the options write into outlive setup inside the returned action.
  auto a = std::make_shared<Args>();
  command.add_option("FILE", a->file, "the object or compound file")->required();
  command.add_option("OUT", a->out, "the OBJ file to write")->required();
  return [a] {
    // Both checks come before the read, so WriteObj is reached only when they return; a finished
    // run exits with 0.
    RequireEnding(a->out, {".obj"});
    CheckOutputs({a->file}, {a->out});
    WriteObj(ReadObjectFile(a->file), a->out);
    return 0;
  };
}

}  // namespace ostra::commands
