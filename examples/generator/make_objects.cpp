// make_objects: writes the example object files, and the model the knot example imports, into a
// folder (examples/ in the source tree).
#include <fstream>
#include <ostream>
#include <string>

#include "examples/generator/example_objects.h"
#include "ostra/tool_error.h"
#include "ostra/whole_file.h"
#include "platform/runtime/console.h"
#include "platform/runtime/program.h"

int main(int argc, char** argv) {
  rt::ExitChain exits;
  rt::Console console;
  return rt::RunProgram(exits, console, [&] {
    if (argc != 2) {
      console.Err() << "Usage: make_objects <folder>\n";
      rt::Halt(1);
    }
    const std::string folder = argv[1];
    std::string failed;
    if (obj::IoResult r = examples::WriteExamples(folder, failed); r != obj::kIoOk) {
      console.Err() << "Can not save " << failed << " (error " << r << ")\n";
      rt::Halt(1);
    }
    const std::string model = folder + "/" + examples::kTorusKnotObjName;
    try {
      ostra::WriteWhole(model, [](const std::string& temporary) -> std::string {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << examples::TorusKnotObj();
        out.close();
        return out ? "" : "cannot write";
      });
    } catch (const ostra::ToolError& e) {
      console.Err() << "Can not save " << model << ": " << e.what() << "\n";
      rt::Halt(1);
    }
    for (const std::string& name : examples::ExampleFileNames()) {
      console.Out() << folder << "/" << name << "\n";
    }
    console.Out() << model << "\n";
  });
}
