// The private runtime folder the window toolkit wants: without XDG_RUNTIME_DIR (a root shell, a
// container, a test harness) Qt picks one itself and says so on standard error on every run.
#pragma once

#include <string>

namespace qt {

// When XDG_RUNTIME_DIR is unset or empty, points it at a folder only this user can use (mode 0700,
// owned by the user, not a link), "ostra-runtime-<uid>" in the temporary folder; if that name is
// taken by something else, a fresh folder beside it. Returns the folder in use ("" if none could be
// made, which leaves Qt to its own choice).
std::string EnsurePrivateRuntimeFolder();

}  // namespace qt
