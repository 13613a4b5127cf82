// Zelmo: the start-up order, the run, the final key and the program end.
#include "animator/zelmo.h"

#include <cstdio>

#include "animator/command_line.h"
#include "animator/dispatch.h"
#include "animator/file_lookup.h"
#include "animator/graphics_startup.h"
#include "animator/interpreter.h"
#include "animator/macro_commands.h"
#include "platform/runtime/program.h"

namespace zelmo {

// The keyed-table module's start-up has nothing to do; the registry's follows it.
template <class LoadScript>
void Interpreter::Run(LoadScript load) {
  geo::InitProjection(projection);
  InitGraphics(*this);
  registry.InitMacroRegistry(exits);

  load();
  RegisterBuiltinMacros(*this);

  Reset();
  RunScript(*this);

  device.ReadKey();
  device.CloseGraph();
}

int Interpreter::RunProgram(const std::vector<std::string>& args) {
  return rt::RunProgram(exits, console, [&] {
    Run([&] {
      std::string scriptName = ParseCommandLine(*this, args);
      std::FILE* file = OpenScript(*this, scriptName);
      scriptFolder = FolderOf(scriptName);
      script.Load(file);
      std::fclose(file);
    });
  });
}

int Interpreter::RunText(std::string_view text) {
  return rt::RunProgram(exits, console, [&] { Run([&] { script.LoadText(text); }); });
}

int RunZelmo(graph::Device& device, const std::vector<std::string>& args, rt::Console console) {
  Interpreter in(device, console);
  return in.RunProgram(args);
}

}  // namespace zelmo
