// make_objects: writes the example object files into a folder (examples/ in the source tree).
#include <ostream>
#include <string>

#include "platform/runtime/console.h"
#include "platform/runtime/program.h"
#include "examples/generator/example_objects.h"

int main(int argc, char** argv) {
  rt::ExitChain exits;
  rt::Console console;
  return rt::RunProgram(exits, console, [&] {
    if (argc != 2) {
      console.Err() << "Usage: make_objects <folder>\n";
      rt::Halt(1);
    }
    std::string failed;
    if (obj::IoResult r = examples::WriteExamples(argv[1], failed); r != obj::kIoOk) {
      console.Err() << "Can not save " << failed << " (error " << r << ")\n";
      rt::Halt(1);
    }
    for (const std::string& name : examples::ExampleFileNames()) {
      console.Out() << std::string(argv[1]) << "/" << name << "\n";
    }
  });
}
