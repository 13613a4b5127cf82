// DemoApplication and Rotawin's program start.
#include "windemo/demo_application.h"

#include "platform/runtime/program.h"
#include "platform/runtime/random.h"
#include "windemo/demo_window.h"
#include "windemo/rotawin_resources.h"
#include "windemo/screen_size.h"

namespace rotawin {

DemoApplication::DemoApplication(const std::string& name)
    : desk::Application(name, &RotawinResources()) {}

void DemoApplication::InitMainWindow() {
  MainWindow = std::make_unique<DemoWindow>(nullptr, kTitle);
  rt::Randomize();
}

int RunRotawin() {
  return rt::RunProgram([] {
    InitLibrary();
    DemoApplication app(kAppName);
    app.Run();
  });
}

}  // namespace rotawin
