// Application: the toolkit's application object, the main window's start and the message loop.
#include "platform/desktop/application.h"

#include <QApplication>
#include <QEventLoop>

#include "platform/qt/application.h"

namespace desk {

// Owns the main window and drives it. Run calls Start, which makes sure the toolkit exists, builds
// the window through the overridable InitMainWindow, links it back to this application and shows
// it. MessageLoop then runs a local Qt event loop. QuitMessageLoop records the status and quits
// that loop, or, through quit_, keeps MessageLoop from entering it at all.
Application::Application(std::string name, const Resources* resources)
    : name_(std::move(name)), resources_(resources) {}

Application::~Application() {
  // The window goes first, and deferred deletes are then flushed, so Qt objects scheduled for
  // deletion are gone before the application is.
  MainWindow.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Application::EnsureToolkit() {
  qt::EnsureApplication();
}

const Resources& Application::GetResources() const {
  static const Resources none;
  return resources_ ? *resources_ : none;
}

void Application::InitMainWindow() {
  MainWindow = std::make_unique<Window>(nullptr, name_);
}

bool Application::Start() {
  EnsureToolkit();
  // Cleared so that a quit left over from an earlier run does not end this one at once.
  quit_ = false;
  InitMainWindow();
  if (!MainWindow) return false;
  MainWindow->app_ = this;
  if (!MainWindow->Create()) return false;
  MainWindow->Show();
  return MainWindow->IsWindow();
}

void Application::MessageLoop() {
  if (!quit_ && MainWindow && MainWindow->IsWindow()) {
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Application::QuitMessageLoop(int status) {
  status_ = status;
  quit_ = true;
  if (loop_) loop_->quit();
}

int Application::Run() {
  Start();
  MessageLoop();
  return status_;
}

}  // namespace desk
