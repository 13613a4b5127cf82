// Application: owns the main window and runs the message loop until the main window is gone.
#pragma once

#include <memory>
#include <string>

#include "platform/desktop/message_box.h"
#include "platform/desktop/resources.h"
#include "platform/desktop/window.h"

class QEventLoop;

namespace desk {

class Application {
 public:
  // resources: the program's own resources (menus, dialogs, icons, cursors); may be nullptr.
  Application(std::string name, const Resources* resources);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Start, then the message loop; the exit status (0 unless QuitMessageLoop said otherwise).
  int Run();
  // InitMainWindow, then creates and shows the main window. False when there is no main window
  // afterwards (none made, or closed while it was set up).
  bool Start();
  // Runs until the main window is gone (returns at once if it already is).
  void MessageLoop();
  // Ends the message loop (now, or as soon as it would start).
  void QuitMessageLoop(int status = 0);

  std::unique_ptr<Window> MainWindow;
  const std::string& Name() const { return name_; }
  const Resources& GetResources() const;

  // Who answers message boxes: empty (the default) means the window system's box.
  void SetMessageBoxAnswerer(desk::MessageBoxAnswerer answerer) { answerer_ = std::move(answerer); }
  const desk::MessageBoxAnswerer& MessageBoxAnswerer() const { return answerer_; }

  // The toolkit's application object, made the first time it is needed and kept for the process.
  static void EnsureToolkit();

 protected:
  // Makes MainWindow; the default is a plain window titled with the application's name.
  virtual void InitMainWindow();

 private:
  std::string name_;
  const Resources* resources_;
  desk::MessageBoxAnswerer answerer_;
  QEventLoop* loop_ = nullptr;
  bool quit_ = false;
  int status_ = 0;
};

}  // namespace desk
