// rotawin: the desktop demo; needs "box.3D2" and "pyr.3D2" in the current folder.
#include <cstdlib>
#include <iostream>

#include "platform/graph/display_probe.h"
#include "platform/graph/runtime_folder.h"
#include "platform/graph/toolkit_guard.h"
#include "windemo/demo_application.h"

int main() {
  const graph::DisplayChoice display = graph::ProbeDisplay(
      [](const char* name) { return static_cast<const char*>(std::getenv(name)); },
      graph::QtHasPlatformPlugin);
  if (display.kind == graph::ScreenKind::kNone) {
    std::cout << "rotawin: " << display.reason << "\n";
    return 1;
  }
  // The toolkit starts on the platform the probe found working, never on one it would abort on.
  setenv("QT_QPA_PLATFORM", display.platform.c_str(), 1);
  graph::EnsurePrivateRuntimeFolder();
  return rotawin::RunRotawin();
}
