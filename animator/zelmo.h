// Zelmo: one whole run of the player, from start-up to the exit code, on the device it is given.
#pragma once

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/runtime/console.h"

namespace zelmo {

// Runs the program with its arguments (without the program's own name) on a fresh Interpreter
// and returns the exit code after the exit steps have run.
int RunZelmo(graph::Device& device, const std::vector<std::string>& args,
             rt::Console console = rt::Console());

}  // namespace zelmo
