// Zelmo: one whole run of the player, from start-up to the exit code, on the current screen.
#pragma once

#include <string>
#include <vector>

namespace zelmo {

// Runs the program with its arguments (without the program's own name) and returns the exit
// code after the exit steps have run. Every module starts clean, so runs can follow each other
// in one process.
int RunZelmo(const std::vector<std::string>& args);

}  // namespace zelmo
