// Exit chain: the one current step and the loop that runs it down.
#include "platform/runtime/exit_chain.h"

#include <utility>

namespace rt {

namespace {
ExitStep g_exitProc;
}

ExitStep& ExitProc() {
  return g_exitProc;
}

void RunExitSteps() {
  while (g_exitProc) {
    ExitStep step = std::move(g_exitProc);
    g_exitProc = nullptr;
    step();
  }
}

void ResetExitChain() {
  g_exitProc = nullptr;
}

}  // namespace rt
