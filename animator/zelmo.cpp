// Zelmo: the start-up order, the run, the final key and the program end.
#include "animator/zelmo.h"

#include <cstdio>
#include <memory>

#include "animator/command_line.h"
#include "animator/dispatch.h"
#include "animator/file_lookup.h"
#include "animator/graphics_startup.h"
#include "animator/interpreter.h"
#include "animator/macro_commands.h"
#include "lib3d/geometry/projection.h"
#include "macros/calendar_date.h"
#include "macros/macro_registry.h"
#include "platform/graph/graph.h"
#include "platform/runtime/exit_chain.h"
#include "platform/runtime/program.h"
#include "platform/runtime/random.h"

namespace zelmo {

namespace {

// A fresh process: no exit steps, module state as at program load.
void ResetModules() {
  rt::ResetExitChain();
  rt::ResetRandom();
  geo::ResetProjection();
  ResetGraphicsStartup();
  reg::ResetMacroRegistry();
  kt::ResetKeyedTables();
}

void Run(const std::vector<std::string>& args) {
  geo::InitProjection();
  InitGraphics();
  kt::InitKeyedTables();
  reg::InitMacroRegistry();

  std::string scriptName = ParseCommandLine(args);
  std::FILE* file = OpenScript(scriptName);
  auto in = std::make_unique<Interpreter>();
  in->scriptFolder = FolderOf(scriptName);
  in->script.Load(file);
  std::fclose(file);
  RegisterBuiltinMacros(*in);

  in->Reset();
  RunScript(*in);

  graph::ReadKey();
  graph::CloseGraph();
}

}  // namespace

int RunZelmo(const std::vector<std::string>& args) {
  ResetModules();
  return rt::RunProgram([&] { Run(args); });
}

}  // namespace zelmo
