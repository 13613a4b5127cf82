// Window: a framework window on a Qt top-level window. It keeps its creation attributes, takes
// its class (icon, cursor, background, redraw styles) from GetWindowClass, builds its menu from a
// menu resource, answers messages through its response table, runs timers, and paints its client
// area on a framebuffer through a device context, clipped to the invalid region.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/desktop/device_context.h"
#include "platform/desktop/framebuffer.h"
#include "platform/desktop/message.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/resources.h"
#include "platform/desktop/response_table.h"

class QTimer;
class QMainWindow;

namespace desk {

class Application;
class ClientWidget;
class ExposeWatch;
class FrameWidget;

// Lets the window system choose.
inline constexpr int kUseDefault = INT_MIN;

// Where and how large the window opens: the outer window, frame and menu included. X, Y, W and H
// follow the window whenever it is moved or sized in its normal state (not maximised or
// minimised).
struct WindowAttr {
  int X = kUseDefault, Y = kUseDefault, W = kUseDefault, H = kUseDefault;
  std::string Menu;  // the menu resource's name; empty: no menu
};

// Class styles: the whole client area is repainted when the width (height) changes.
enum ClassStyle : unsigned { kHRedraw = 1, kVRedraw = 2 };

struct WindowClass {
  std::string Name;
  unsigned Style = 0;
  QImage Icon;
  CursorImage Cursor;
  Rgb Background{255, 255, 255};
};

// The paint information: the bounding box of what is painted, and whether it was erased first.
struct PaintInfo {
  QRect Paint;
  bool Erased = false;
};

enum class ShowCommand { Normal, Maximized, Minimized };

// The largest outer width and height a window takes, and the largest framebuffer side: 16-bit
// sizes stay far from their limit, and a framebuffer stays within memory.
inline constexpr int kMaxWindowSide = 8192;

class Window {
 public:
  // parent: nullptr for a main window. The window opens only at Create.
  Window(Window* parent, std::string title);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowAttr Attr;

  // Makes the window (hidden), then SetupWindow. False when there is no window afterwards
  // (closed during SetupWindow, or created before).
  bool Create();
  void Show(ShowCommand how = ShowCommand::Normal);
  // Asks CanClose, then destroys the window.
  void CloseWindow();
  virtual bool CanClose() { return true; }
  // The Destroy message, then the window is gone for good: later calls do nothing.
  void Destroy();
  // Whether the window exists (created and not destroyed).
  bool IsWindow() const { return state_ == State::Alive; }
  bool IsZoomed() const;

  // Adds the rectangle (nullptr: the whole client area) or region to the invalid region; erase:
  // the background is painted over it before the next Paint.
  void InvalidateRect(const QRect* rect, bool erase);
  void InvalidateRegion(const QRegion& region, bool erase);
  QRegion InvalidRegion() const { return invalid_; }
  // Paints the invalid region now, if there is one.
  void UpdateWindow();

  // Moves and sizes the outer window (each side cut into 1 .. kMaxWindowSide; the window
  // system may keep a frame's own minimum).
  void MoveWindow(int x, int y, int w, int h);
  QSize ClientSize() const;
  // The client area's top left corner on the screen.
  QPoint ClientOrigin() const;

  // Timer id every periodMs milliseconds, as Timer messages (param: id). A timer that falls due
  // during a paint is handed over when the paint is done.
  bool SetTimer(int id, int periodMs);
  void KillTimer(int id);
  bool HasTimer(int id) const { return timers_.count(id) != 0; }

  // A message box owned by the window, through the application's answerer when there is one.
  int MessageBox(const std::string& text, const std::string& caption, unsigned style);

  // Hands msg to the response table; what it does not answer goes to DefaultProcessing.
  void Dispatch(const Message& msg);

  const std::string& Title() const { return title_; }
  const WindowClass& Class() const { return class_; }
  const Framebuffer& Surface() const { return fb_; }
  Application* GetApplication() const { return app_; }
  Window* Parent() const { return parent_; }
  // The Qt window (nullptr when there is none), for dialogs and tests.
  QMainWindow* Widget() const;
  QWidget* Client() const;

 protected:
  // Defaults: redraw on width and height changes, the system window colour as background.
  virtual void GetWindowClass(WindowClass& wc);
  virtual void SetupWindow() {}
  virtual void Paint(DeviceContext& dc, const PaintInfo& info);
  virtual const ResponseTable* Responses() const { return nullptr; }
  // The framework's own answer: Destroy of the main window ends the message loop.
  void DefaultProcessing(const Message& msg);

 private:
  friend class Application;
  friend class ClientWidget;
  friend class ExposeWatch;
  friend class FrameWidget;
  enum class State { New, Alive, Gone };

  // From the Qt side.
  void ClientResized(QSize size);
  void FrameChanged();
  void Exposed(const QRect& frameRect);  // in the outer window's device pixels
  // A popup menu closing over the client: the exposures of the area it covered show the
  // framebuffer's pixels again instead of asking for a paint (menus save what is under them).
  void MenuClosed(const QRect& globalRect);
  void PaintNow();
  // Sizes the outer window, frame included, within 1 .. kMaxWindowSide.
  void ResizeOuter(int w, int h);
  void TimerDue(int id);

  Window* parent_;
  Application* app_ = nullptr;
  std::string title_;
  WindowClass class_;
  State state_ = State::New;
  bool shown_ = false;
  FrameWidget* frame_ = nullptr;
  ClientWidget* client_ = nullptr;
  Framebuffer fb_;
  QRegion invalid_;
  QRegion savedUnder_;  // client pixels a closed popup covered, until their exposures come
  bool erase_ = false;
  bool painting_ = false;
  std::set<int> heldTimers_;
  std::unique_ptr<ExposeWatch> exposeWatch_;
  // A timer may end inside its own timeout: it is stopped at once and deleted later.
  struct TimerDeleter {
    void operator()(QTimer* timer) const;
  };
  std::map<int, std::unique_ptr<QTimer, TimerDeleter>> timers_;
  std::unique_ptr<QTimer, TimerDeleter> forgetSavedUnder_;
};

}  // namespace desk
