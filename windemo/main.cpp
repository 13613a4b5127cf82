// rotawin: the desktop demo; needs "box.3D2" and "pyr.3D2" in the current folder.
#include <iostream>

#include "platform/graph/display_probe.h"
#include "windemo/demo_application.h"

int main() {
  const graph::DisplayChoice display = graph::ProbeDisplay();
  if (display.kind == graph::ScreenKind::kNone) {
    std::cout << "rotawin: " << display.reason << "\n";
    return 1;
  }
  return rotawin::RunRotawin();
}
