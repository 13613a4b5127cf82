// DemoApplication and Rotawin's program start.
#include "windemo/demo_application.h"

#include "platform/runtime/program.h"
#include "platform/runtime/random.h"
#include "windemo/demo_window.h"
#include "windemo/rotawin_resources.h"
#include "windemo/screen_size.h"

namespace rotawin {

// The application gets its name and the shared resources that RotawinResources builds once.
DemoApplication::DemoApplication(const std::string& name)
    : desk::Application(name, &RotawinResources()) {}

void DemoApplication::InitMainWindow() {
  auto window = std::make_unique<DemoWindow>(nullptr, kTitle);
  // Seeding happens through the local pointer before the move into MainWindow, because window no
  // longer holds the object after the move.
  window->State().random.Randomize();
  MainWindow = std::move(window);
}

int RunRotawin() {
  rt::ExitChain exits;
  // The lambda builds and runs the application inside RunProgram, and RunProgram's result is the
  // exit code.
  return rt::RunProgram(exits, rt::Console(), [] {
    DemoApplication app(kAppName);
    app.Run();
  });
}

}  // namespace rotawin
