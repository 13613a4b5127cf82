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
void Interpreter::StartUp(LoadScript load) {
  geo::InitProjection(projection);
  InitGraphics(*this);
  registry.InitMacroRegistry(exits);

  // The script is loaded only after projection, graphics and the macro registry are set up, and
  // the built-in macros are registered after the load. The lambda chooses the source: a file for
  // RunProgram and Start, a text in memory for RunText.
  load();
  RegisterBuiltinMacros(*this);

  Reset();
}

void Interpreter::StartProgram(const std::vector<std::string>& args) {
  StartUp([&] {
    // scriptFolder is set before any command runs, because the object loaders look up their files
    // in it.
    std::string scriptName = ParseCommandLine(*this, args);
    std::FILE* file = OpenScript(*this, scriptName);
    scriptFolder = FolderOf(scriptName);
    script.Load(file);
    // Script::Load closes nothing, so the file is closed here once all its lines are in memory.
    std::fclose(file);
  });
}

// The key is read only after the whole script has run, and graphics close only after that key.
void Interpreter::RunAndWait() {
  RunScript(*this);
  device.ReadKey();
  device.CloseGraph();
}

int Interpreter::RunProgram(const std::vector<std::string>& args) {
  // The start-up and run happen inside rt::RunProgram, which is given the exit chain that the
  // registry's start-up filled, and the exit code comes back from that call.
  return rt::RunProgram(exits, console, [&] {
    StartProgram(args);
    RunAndWait();
  });
}

int Interpreter::RunText(std::string_view text) {
  return rt::RunProgram(exits, console, [&] {
    StartUp([&] { script.LoadText(text); });
    RunAndWait();
  });
}

int RunZelmo(graph::Device& device, const std::vector<std::string>& args, rt::Console console) {
  Interpreter in(device, console);
  return in.RunProgram(args);
}

SteppedRun::SteppedRun(graph::Device& device, rt::Console console)
    : device_(device), console_(console) {}
SteppedRun::~SteppedRun() = default;

// Each Start builds a new Interpreter, so nothing from an earlier run is kept. code_ stays empty
// while the program has not ended.
bool SteppedRun::Start(const std::vector<std::string>& args) {
  in_ = std::make_unique<Interpreter>(device_, console_);
  waitingForKey_ = false;
  code_ = rt::RunPart(in_->exits, in_->console, [&] { in_->StartProgram(args); });
  return !code_;
}

// Needs a Start first, which creates in_. When StepScript returns false, the run has reached its
// final key, and later Steps do nothing until Key.
bool SteppedRun::Step() {
  if (code_ || waitingForKey_) return false;
  code_ = rt::RunPart(in_->exits, in_->console, [&] { waitingForKey_ = !StepScript(*in_); });
  return !code_ && !waitingForKey_;
}

void SteppedRun::Key() {
  if (!WaitingForKey()) return;
  code_ = rt::RunPart(in_->exits, in_->console, [&] { in_->device.CloseGraph(); });
  // EndProgram runs only if closing graphics did not already end the program with a code.
  if (!code_) code_ = rt::EndProgram(in_->exits);
}

int SteppedRun::LineNo() const {
  return in_ ? in_->cur.LineNo : 0;
}

}  // namespace zelmo
