// rotawin: the desktop demo; needs "box.3D2" and "pyr.3D2" in the current folder.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/graph/display_probe.h"
#include "platform/graph/runtime_folder.h"
#include "platform/graph/toolkit_guard.h"
#include "windemo/demo_application.h"

namespace {

// Qt giving up (its platform failing, the display connection breaking) ends Rotawin in one line.
[[noreturn]] void EndOnToolkitFailure(int code, const std::string& reason) {
  std::cout << "rotawin: " << reason << std::endl;
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace

int main() {
  const graph::DisplayChoice display = graph::ProbeDisplay(
      [](const char* name) { return static_cast<const char*>(std::getenv(name)); },
      graph::QtHasPlatformPlugin);
  if (display.kind == graph::ScreenKind::kNone) {
    std::cout << "rotawin: " << display.reason << "\n";
    return 1;
  }
  // The toolkit starts on the platform the probe found working, never on one it would abort on.
  graph::EnsurePrivateRuntimeFolder();
  graph::StartToolkit(display.platform, EndOnToolkitFailure, 1);
  return rotawin::RunRotawin();
}
