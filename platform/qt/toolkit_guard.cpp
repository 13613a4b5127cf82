// Toolkit guard: the application object, Qt's message handler, and the X connection checks.
#include "platform/qt/toolkit_guard.h"

#include "platform/qt/application.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QWidget>
#include <cstdlib>

namespace qt {

namespace {

// Shared between StartToolkit, SetBrokenConnectionCode, SilenceToolkit and the message handler,
// which reads them whenever Qt logs.
ToolkitFailure g_onFailure;
int g_brokenCode = 1;
bool g_silent = false;
QtMessageHandler g_previous = nullptr;

// Qt's reports that it is about to give up: a fatal message, or the display connection broken
// (after which Qt would call exit(1)).
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt names a broken display connection only in its message text, so that text is what is
  // matched.
  const bool broken = message.contains(QStringLiteral("connection broke"));
  if ((type == QtFatalMsg || broken) && g_onFailure) {
    SilenceToolkit();
    // Only the first line, trimmed, goes to onFailure, matching its one-line reason.
    const QString first = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    g_onFailure(type == QtFatalMsg ? 1 : g_brokenCode, first.toStdString());
    std::abort();  // not reached: onFailure ends the program
  }
  // Messages that are not failures go to the handler installed before, unless silenced.
  if (g_silent) return;
  if (g_previous) g_previous(type, context, message);
}

xcb_connection_t* XConnection() {
  // Only an X11 application has this native interface; on Wayland or offscreen the result is null
  // and the X checks answer false.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool QtHasPlatformPlugin(const std::string& platform) {
  QStringList dirs;
  for (const char* variable : {"QT_QPA_PLATFORM_PLUGIN_PATH", "QT_PLUGIN_PATH"}) {
    const QString value = QString::fromLocal8Bit(qgetenv(variable));
    for (const QString& dir : value.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
      // Index 3 tells QT_QPA_PLATFORM_PLUGIN_PATH, which names platform folders directly, from
      // QT_PLUGIN_PATH, whose platforms subfolder holds them.
      dirs << (variable[3] == 'Q' ? dir : dir + QStringLiteral("/platforms"));
    }
  }
  dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  QStringList files;
  if (platform == "wayland") {
    files << QStringLiteral("libqwayland-generic.so") << QStringLiteral("libqwayland-egl.so");
  } else {
    // For example "xcb" looks for libqxcb.so; "wayland" accepts either of its two libraries.
    files << QStringLiteral("libq%1.so").arg(QString::fromStdString(platform));
  }
  for (const QString& dir : dirs) {
    for (const QString& file : files) {
      if (QDir(dir).exists(file)) return true;
    }
  }
  return false;
}

void StartToolkit(const std::string& platform, ToolkitFailure onFailure, int brokenCode) {
  g_onFailure = std::move(onFailure);
  g_brokenCode = brokenCode;
  g_silent = false;
  if (QCoreApplication::instance()) return;
  // Static so the handler is installed only once; a second install would get OnQtMessage back as
  // the previous handler and call itself.
  static QtMessageHandler installed = qInstallMessageHandler(OnQtMessage);
  g_previous = installed;
  EnsureApplication(platform);
}

void SetBrokenConnectionCode(int code) {
  g_brokenCode = code;
}

bool DisplayConnectionBroken() {
  xcb_connection_t* c = XConnection();
  return c && xcb_connection_has_error(c) != 0;
}

bool NativeWindowGone(const QWidget& widget) {
  xcb_connection_t* c = XConnection();
  if (!c || xcb_connection_has_error(c) || !widget.testAttribute(Qt::WA_WState_Created)) {
    return false;
  }
  const auto window = static_cast<xcb_window_t>(widget.winId());
  xcb_generic_error_t* error = nullptr;
  auto* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error);
  std::free(reply);
  // The server answers an attribute request for a destroyed window with a Window or Drawable
  // error; any other error, or none, means the window is still there.
  const bool gone = error && (error->error_code == XCB_WINDOW || error->error_code == XCB_DRAWABLE);
  std::free(error);
  return gone;
}

void SilenceToolkit() {
  g_silent = true;
}

}  // namespace qt
