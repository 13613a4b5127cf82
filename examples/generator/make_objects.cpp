// make_objects: writes the example object files, and the model the knot example imports, into a
// folder (examples/ in the source tree).
#include <cstring>
#include <ostream>
#include <string>

#include "examples/generator/example_objects.h"
#include "platform/runtime/output_file.h"
#include "platform/runtime/console.h"
#include "platform/runtime/program.h"

// Inside RunProgram, checks for exactly one argument, writes every example object file through
// WriteExamples, then writes the torus knot OBJ text through an OutputFile and commits it. Each
// failure prints to the error stream and halts with 1: a wrong argument count, a failed Save
// naming the object, or a Commit error shown with strerror. The written paths are listed on
// standard output only after every write has succeeded.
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
    rt::OutputFile out(model);
    const std::string text = examples::TorusKnotObj();
    out.Write(text.data(), text.size());
    if (const int error = out.Commit(); error != 0) {
      console.Err() << "Can not save " << model << ": " << std::strerror(error) << "\n";
      rt::Halt(1);
    }
    for (const std::string& name : examples::ExampleFileNames()) {
      console.Out() << folder << "/" << name << "\n";
    }
    console.Out() << model << "\n";
  });
}
