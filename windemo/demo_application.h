// DemoApplication: Rotawin's application, "r2d2App"; its main window is the DemoWindow.
#pragma once

#include "platform/desktop/application.h"

namespace rotawin {

inline constexpr const char* kAppName = "r2d2App";
inline constexpr const char* kTitle = "Ostra/W - Rotawin";

class DemoApplication : public desk::Application {
 public:
  explicit DemoApplication(const std::string& name);

 protected:
  // Creates the DemoWindow, then seeds the random generator from the clock.
  void InitMainWindow() override;
};

// Program start: the library's start-up, then the application's run; the exit code.
int RunRotawin();

}  // namespace rotawin
