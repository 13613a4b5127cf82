// Exit chain: clean-up steps that run, newest first, at every end of the program.
//
// A module installs its step at start-up and remembers the step it replaced; when its step runs it
// first reinstalls the remembered one, so the chain unwinds in reverse order of installation.
#pragma once

#include <functional>

namespace rt {

using ExitStep = std::function<void()>;

// The step that runs next at program end (empty: none).
ExitStep& ExitProc();

// Runs the chain until no step is left. Each step is cleared before it runs, so a step that does
// not reinstall its predecessor ends the chain.
void RunExitSteps();

// Forgets every installed step (a fresh program in the same process).
void ResetExitChain();

}  // namespace rt
