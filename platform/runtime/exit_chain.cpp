// Exit chain: the loop that runs it down.
#include "platform/runtime/exit_chain.h"

#include <utility>

namespace rt {

void ExitChain::RunExitSteps() {
  while (proc_) {
    ExitStep step = std::move(proc_);
    proc_ = nullptr;
    step();
  }
}

}  // namespace rt
