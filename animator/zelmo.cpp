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

// Start-up steps up to the first command; the interpreter with its script loaded and reset.
std::unique_ptr<Interpreter> StartUp(const std::vector<std::string>& args) {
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
  return in;
}

void Run(const std::vector<std::string>& args) {
  std::unique_ptr<Interpreter> in = StartUp(args);
  RunScript(*in);

  graph::ReadKey();
  graph::CloseGraph();
}

}  // namespace

int RunZelmo(const std::vector<std::string>& args) {
  ResetModules();
  return rt::RunProgram([&] { Run(args); });
}

SteppedRun::SteppedRun() = default;
SteppedRun::~SteppedRun() = default;

bool SteppedRun::Start(const std::vector<std::string>& args) {
  ResetModules();
  code_ = rt::RunPart([&] { in_ = StartUp(args); });
  return !code_;
}

bool SteppedRun::Step() {
  if (code_ || waitingForKey_) return false;
  code_ = rt::RunPart([&] { waitingForKey_ = !StepScript(*in_); });
  return !code_ && !waitingForKey_;
}

void SteppedRun::Key() {
  if (!WaitingForKey()) return;
  code_ = rt::RunPart([] { graph::CloseGraph(); });
  if (!code_) code_ = rt::EndProgram();
}

int SteppedRun::LineNo() const {
  return in_ ? in_->cur.LineNo : 0;
}

}  // namespace zelmo
