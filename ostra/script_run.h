// One Zelmo run on the headless screen: the script's name as Zelmo resolves it, and the run on the
// screen and console it is handed. The script is read by Zelmo's own reader, bytes as they are.
#pragma once

#include <string>

#include "platform/graph/headless_screen.h"
#include "platform/runtime/console.h"

namespace ostra {

// The script's file name as Zelmo opens it (".m3d" added to a name without ".").
std::string ScriptFileName(const std::string& name);

// Runs Zelmo on the script, drawing on screen and writing its texts to console; returns Zelmo's
// exit code.
int RunOnScreen(const std::string& name, graph::HeadlessScreen& screen, rt::Console console);

}  // namespace ostra
