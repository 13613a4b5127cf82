// One Zelmo run on the headless screen: the script's name as Zelmo resolves it, a text check
// before the run, and the run on the screen and console it is handed.
#pragma once

#include <string>

#include "platform/graph/headless_screen.h"
#include "platform/runtime/console.h"

namespace ostra {

// The script's file name as Zelmo opens it (".m3d" added to a name without ".").
std::string ScriptFileName(const std::string& name);

// A script that exists but is not UTF-8 text: ToolError naming the file and the first bad byte.
// A missing script is left for Zelmo to report.
void CheckScriptText(const std::string& name);

// Runs Zelmo on the script, drawing on screen and writing its texts to console; returns Zelmo's
// exit code.
int RunOnScreen(const std::string& name, graph::HeadlessScreen& screen, rt::Console console);

}  // namespace ostra
