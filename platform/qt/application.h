// The toolkit's start, in one place: the one application object of a process, the start of a
// program's window toolkit on the display the probe found, and the end after a toolkit failure.
#pragma once

#include <string>

#include "platform/qt/display_probe.h"
#include "platform/qt/toolkit_guard.h"

namespace qt {

// Makes the process's application object if there is none yet, on `platform` ("" leaves the
// choice to QT_QPA_PLATFORM). Kept for the process: Qt cannot start a second one.
void EnsureApplication(const std::string& platform = "");

// For a program whose window is its whole point: probes the display, gives the toolkit a private
// runtime folder and starts it on the platform the probe found working, with StartToolkit's
// guard. Returns the probe's choice; kNone: nothing was started (the reason says why).
DisplayChoice StartOnDisplay(ToolkitFailure onFailure, int brokenCode);

// Ends the process at once with `code`, standard streams flushed. Only for a toolkit failure:
// Qt's fatal report cannot be unwound through Qt's own frames back to main.
[[noreturn]] void EndProcess(int code);

}  // namespace qt
