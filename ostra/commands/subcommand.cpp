// The table of ostra's subcommands.
#include "ostra/commands/subcommand.h"

namespace ostra::commands {

namespace {

// Each row pairs a name and help text with the function that adds its options; this order is the
// order All returns and --help lists.
const Subcommand kSubcommands[] = {
    {"info", "Show what an object (.3d2) or compound (.3ds) file holds", SetUpInfo},
    {"import", "Bring in a model (OBJ, STL, PLY, OFF, glTF) as a .3d2 object or a .3ds compound",
     SetUpImport},
    {"export", "Write an object or compound file as OBJ (v and l lines)", SetUpExport},
    {"render", "Play scripts without a display and write what the window would have shown",
     SetUpRender},
    {"check",
     "Run a script without a display or pacing; report its first error as FILE:LINE: message",
     SetUpCheck},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const Subcommand> All() {
  return kSubcommands;
}

}  // namespace ostra::commands
