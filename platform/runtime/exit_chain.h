// Exit chain: one program's clean-up steps, run newest first at every end of that program.
//
// A module installs its step at start-up and remembers the step it replaced; when its step runs it
// first reinstalls the remembered one, so the chain unwinds in reverse order of installation.
#pragma once

#include <functional>

namespace rt {

using ExitStep = std::function<void()>;

class ExitChain {
 public:
  // The step that runs next at program end (empty: none).
  ExitStep& ExitProc() { return proc_; }

  // Runs the chain until no step is left. Each step is cleared before it runs, so a step that
  // does not reinstall its predecessor ends the chain.
  void RunExitSteps();

 private:
  ExitStep proc_;
};

}  // namespace rt
