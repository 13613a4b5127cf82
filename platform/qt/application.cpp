// The one application object, a program's toolkit start and its end on a toolkit failure.
#include "platform/qt/application.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/qt/runtime_folder.h"

namespace qt {

void EnsureApplication(const std::string& platform) {
  // Qt allows one application object per process, so a later call only returns, whatever platform
  // it names.
  if (QCoreApplication::instance()) return;
  // These stay static because QApplication keeps referring to argc and argv for its whole life;
  // with a platform, argv becomes the name, "-platform" and the chosen entry.
  static int argc = 1;
  static std::string chosen;
  static char name[] = "ostra";
  static char option[] = "-platform";
  static char* argv[] = {name, nullptr, nullptr, nullptr};
  if (!platform.empty()) {
    chosen = platform;
    argc = 3;
    argv[1] = option;
    argv[2] = chosen.data();
  }
  static QApplication* app = new QApplication(argc, argv);
  // A closed last window leaves the event loop running, so the program can end in its own way.
  app->setQuitOnLastWindowClosed(false);
}

DisplayChoice StartOnDisplay(ToolkitFailure onFailure, int brokenCode) {
  const DisplayChoice display =
      ProbeDisplay([](const char* name) { return static_cast<const char*>(std::getenv(name)); },
                   QtHasPlatformPlugin);
  if (display.kind == ScreenKind::kNone) return display;
  EnsurePrivateRuntimeFolder();
  StartToolkit(display.platform, std::move(onFailure), brokenCode);
  return display;
}

void EndProcess(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  // _Exit runs no atexit handlers or static destructors, hence the flushes before it.
  std::_Exit(code);
}

}  // namespace qt
