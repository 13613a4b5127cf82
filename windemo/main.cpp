// rotawin: the desktop demo; needs "box.3D2" and "pyr.3D2" in the current folder.
#include <iostream>
#include <string>

#include "platform/qt/application.h"
#include "windemo/demo_application.h"

int main() {
  // The toolkit starts on the platform the probe found working, never on one it would abort on;
  // Qt giving up later (its platform failing, the display connection breaking) ends Rotawin in one
  // line.
  const qt::DisplayChoice display = qt::StartOnDisplay(
      [](int code, const std::string& reason) {
        std::cout << "rotawin: " << reason << std::endl;
        qt::EndProcess(code);
      },
      1);
  if (display.kind == qt::ScreenKind::kNone) {
    std::cout << "rotawin: " << display.reason << "\n";
    return 1;
  }
  return rotawin::RunRotawin();
}
