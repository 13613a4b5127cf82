// ostra import MODEL OUT [--fit] [--scale S] [--centre X,Y,Z] [--split]
#include <memory>
#include <vector>

#include "ostra/commands/subcommand.h"
#include "ostra/model_import.h"
#include "ostra/object_io.h"

namespace ostra::commands {

Action SetUpImport(CLI::App& command) {
  struct Args {
    Placement placement;
    std::string model, out;
    std::vector<double> centre;
    bool split = false;
  };
  auto a = std::make_shared<Args>();
  command.add_option("MODEL", a->model, "the model file")->required();
  command.add_option("OUT", a->out, "OUT.3d2 (one object) or OUT.3ds (a child per group)")
      ->required();
  command.add_flag("--fit", a->placement.fit,
                   "centre the model in the view and scale its largest side to 500 units");
  command.add_option("--scale", a->placement.scale, "multiply every coordinate (after --fit)")
      ->check(CLI::PositiveNumber);
  command.add_option("--centre", a->centre, "move the model's middle to X,Y,Z")
      ->delimiter(',')
      ->expected(3);
  command.add_flag("--split", a->split,
                   "spread a part over more than 255 points or edges over several children");
  return [a] {
    if (!a->centre.empty()) a->placement.centre = {a->centre[0], a->centre[1], a->centre[2]};
    const auto parts = ImportModel(a->model, a->placement);
    WriteObjectFile(parts, a->out, a->model, a->split);
    return 0;
  };
}

}  // namespace ostra::commands
