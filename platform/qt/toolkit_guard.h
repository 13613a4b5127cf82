// Toolkit guard: what keeps Qt from ending the process its own way. Qt aborts when it cannot start
// its platform and calls exit(1) when the display connection breaks; the guard starts Qt on the
// platform the probe chose, turns both into the program's own end (message, exit steps, exit
// code), and tells the screen when its display or its native window has gone.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace qt {

// Whether Qt has a plugin for a platform name ("xcb", "wayland", "wayland-egl").
bool QtHasPlatformPlugin(const std::string& platform);

// How the program ends when Qt fails: code, and the one line after "Graphics error: ".
using ToolkitFailure = std::function<void(int code, const std::string& reason)>;

// Creates the one application object (once per process) on the given platform ("" leaves it to
// QT_QPA_PLATFORM). Qt's fatal messages, and its report of a broken display connection, go to
// onFailure, which must not return; the connection report comes with brokenCode.
void StartToolkit(const std::string& platform, ToolkitFailure onFailure, int brokenCode);

// The code a broken connection ends with from now on (the final key's code once it is awaited).
void SetBrokenConnectionCode(int code);

// Whether the connection to the X display has failed (false on other platforms).
bool DisplayConnectionBroken();

// Whether the widget's native X window was destroyed behind Qt's back (false on other platforms).
bool NativeWindowGone(const QWidget& widget);

// From now on Qt's warnings are not shown (the display has gone; Qt would only complain of it).
void SilenceToolkit();

}  // namespace qt
