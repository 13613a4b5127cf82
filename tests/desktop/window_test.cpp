// Framework windows on the offscreen platform: creation attributes, class and menu, the response
// table, closing, invalidation with erase and clipped paints, timers held during a paint, sizes,
// and the message box seam.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/application.h"
#include "platform/desktop/system_metrics.h"

namespace {

using Log = std::vector<std::string>;

// Records what reaches it: handler calls go into log, and each paint's PaintInfo goes into paints.
// When draw is set, it runs inside Paint on that paint's device context.
class TestWindow : public desk::Window {
 public:
  using desk::Window::Window;
  Log log;
  std::function<void(desk::DeviceContext&)> draw;
  std::vector<desk::PaintInfo> paints;

  void OnTimer(const desk::Message& m) { log.push_back("timer " + std::to_string(m.param)); }
  void OnGo(const desk::Message& m) { log.push_back("command " + std::to_string(m.param)); }
  // After logging, the message goes on to DefaultProcessing, so the framework's own Destroy
  // handling still runs.
  void OnDestroy(const desk::Message& m) {
    log.push_back("destroy");
    DefaultProcessing(m);
  }

 protected:
  void SetupWindow() override { log.push_back("setup"); }
  void Paint(desk::DeviceContext& dc, const desk::PaintInfo& info) override {
    paints.push_back(info);
    if (draw) draw(dc);
  }
  // The table is built once, as a function-level static. Each entry pairs a message or command id
  // with a member handler, and ids not listed fall to the framework's own handling.
  const desk::ResponseTable* Responses() const override {
    static const desk::ResponseTable table = desk::ResponseTable::Of<TestWindow>({
        {desk::OnMessage(desk::MessageId::Timer), &TestWindow::OnTimer},
        {desk::OnMessage(desk::MessageId::Destroy), &TestWindow::OnDestroy},
        {desk::OnCommand(7), &TestWindow::OnGo},
    });
    return &table;
  }
};

desk::Resources MakeResources() {
  using desk::MenuItem;
  desk::Resources r;
  // One popup holds Go (id 7), a separator and Stay (id 8). Only id 7 has a handler in
  // TestWindow's table.
  r.AddMenu("MENU", {MenuItem{MenuItem::Kind::Popup,
                              "&Menu",
                              0,
                              {MenuItem{MenuItem::Kind::Item, "&Go", 7, {}},
                               MenuItem{MenuItem::Kind::Separator, "", 0, {}},
                               MenuItem{MenuItem::Kind::Item, "&Stay", 8, {}}}}});
  return r;
}

class TestApp : public desk::Application {
 public:
  TestApp() : desk::Application("testApp", &resources_) {}
  // Valid only after Start has run InitMainWindow, which is what makes MainWindow a TestWindow.
  TestWindow& W() { return static_cast<TestWindow&>(*MainWindow); }

 protected:
  // Attributes set before the window exists are what the opened frame takes: position 40,50, an
  // outer size of 200 by 160, and the menu by its resource name.
  void InitMainWindow() override {
    auto w = std::make_unique<TestWindow>(nullptr, "Test window");
    w->Attr.X = 40;
    w->Attr.Y = 50;
    w->Attr.W = 200;
    w->Attr.H = 160;
    w->Attr.Menu = "MENU";
    MainWindow = std::move(w);
  }

 private:
  desk::Resources resources_ = MakeResources();
};

// Returns the actions inside the popup of the first menu bar entry, in menu order, separator
// included.
QList<QAction*> MenuActions(desk::Window& w) {
  return w.Widget()->menuBar()->actions().at(0)->menu()->actions();
}

constexpr desk::Rgb kBlack{0, 0, 0}, kRed{255, 0, 0};

TEST(Window, OpensWithItsAttributesClassAndMenu) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  TestWindow& w = app.W();
  EXPECT_EQ(w.Widget()->frameGeometry(), QRect(40, 50, 200, 160));
  EXPECT_EQ(w.Widget()->windowTitle(), "Test window");
  EXPECT_EQ(w.log, Log{"setup"});
  EXPECT_EQ(w.Class().Style, desk::kHRedraw | desk::kVRedraw);
  EXPECT_EQ(w.Class().Background, desk::GetSysColor(desk::SystemColour::Window));
  const QMenuBar* bar = w.Widget()->menuBar();
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), "&Menu");
  const QList<QAction*> items = MenuActions(w);
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->text(), "&Go");
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(items[2]->text(), "&Stay");
  EXPECT_EQ(w.ClientSize().width(), w.Widget()->width());
  // The client area is the widget less the menu bar's height, and the drawing surface has exactly
  // that size.
  EXPECT_EQ(w.ClientSize().height(), w.Widget()->height() - bar->height());
  EXPECT_EQ(w.Surface().Size(), w.ClientSize());
  // Shown: the whole client area waits for its first paint, with erase.
  EXPECT_EQ(w.InvalidRegion(), QRegion(QRect(QPoint(0, 0), w.ClientSize())));
}

TEST(Window, MessagesAndCommandsReachTheirHandlers) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  TestWindow& w = app.W();
  // Each trigger is handled before it returns. Only Go reaches a handler, so the log gains one
  // command entry.
  MenuActions(w)[0]->trigger();
  MenuActions(w)[2]->trigger();  // 8: not in the table, the framework's own handling
  w.Dispatch(desk::Message{desk::MessageId::Timer, 3});
  EXPECT_EQ(w.log, (Log{"setup", "command 7", "timer 3"}));
}

TEST(Window, ClosingTheMainWindowEndsTheMessageLoop) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  TestWindow& w = app.W();
  QPointer<QMainWindow> frame = w.Widget();
  // A long timer is set so that the close can be seen to remove it.
  w.SetTimer(1, 60000);
  w.CloseWindow();
  EXPECT_EQ(w.log, (Log{"setup", "destroy"}));
  EXPECT_FALSE(w.IsWindow());
  EXPECT_FALSE(w.HasTimer(1));
  app.MessageLoop();  // returns at once: the loop was ended
  // Running the loop let the frame widget be deleted, which the QPointer reports as null.
  EXPECT_TRUE(frame.isNull());
  w.InvalidateRect(nullptr, true);  // a gone window takes calls and does nothing
  w.CloseWindow();
  // The second close adds no second destroy entry.
  EXPECT_EQ(w.log, (Log{"setup", "destroy"}));
}

TEST(Window, PaintsEraseAndAreClippedToTheInvalidRegion) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  TestWindow& w = app.W();
  const desk::PenHandle red = desk::CreatePen(desk::PenStyle::Solid, 1, kRed);
  w.draw = [](desk::DeviceContext& dc) {  // black rows 5 and 6 across the client area
    for (int y : {5, 6}) {
      dc.MoveTo(0, y);
      dc.LineTo(1000, y);
    }
  };
  // The first paint covers the whole client area with erase and leaves nothing invalid.
  w.UpdateWindow();
  ASSERT_EQ(w.paints.size(), 1u);
  EXPECT_EQ(w.paints[0].Paint, QRect(QPoint(0, 0), w.ClientSize()));
  EXPECT_TRUE(w.paints[0].Erased);
  EXPECT_TRUE(w.InvalidRegion().isEmpty());
  EXPECT_EQ(w.Surface().At(150, 6), kBlack);

  w.draw = [red](desk::DeviceContext& dc) {  // red row 5 only
    dc.SelectObject(red);
    dc.MoveTo(0, 5);
    dc.LineTo(1000, 5);
  };
  const QRect part(10, 0, 5, 20);
  // Only x 10 to 14 is invalid, with erase, so the paint is clipped there. Red shows only inside,
  // row 6 inside returns to the class background, and pixels outside keep the black of the first
  // paint.
  w.InvalidateRect(&part, true);
  w.UpdateWindow();
  ASSERT_EQ(w.paints.size(), 2u);
  EXPECT_EQ(w.paints[1].Paint, part);
  const desk::Rgb white = w.Class().Background;
  for (int x : {9, 10, 14, 15}) {
    const bool inside = x >= 10 && x < 15;
    EXPECT_EQ(w.Surface().At(x, 5), inside ? kRed : kBlack) << x;
    EXPECT_EQ(w.Surface().At(x, 6), inside ? white : kBlack) << x;  // erased, not drawn again
  }
  desk::DeleteObject(red);
}

TEST(Window, ATimerDueDuringAPaintWaitsUntilThePaintIsOver) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  TestWindow& w = app.W();
  // A zero-interval timer is due at once. The test requires its first tick to come after "paint
  // ends", even though processEvents runs inside the paint.
  w.SetTimer(3, 0);
  w.draw = [&w](desk::DeviceContext&) {
    w.log.push_back("paint begins");
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    w.log.push_back("paint ends");
  };
  w.UpdateWindow();
  // The timer is killed before checking so that ticks stop. Only the first four log entries are
  // compared, because more ticks may already have arrived.
  w.KillTimer(3);
  ASSERT_GE(w.log.size(), 4u);
  EXPECT_EQ((Log{w.log.begin(), w.log.begin() + 4}),
            (Log{"setup", "paint begins", "paint ends", "timer 3"}));
}

TEST(Window, SizesFollowTheNormalStateAndStayInBounds) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  TestWindow& w = app.W();
  w.UpdateWindow();
  // Attr follows the move, and with the redraw class styles the whole client area becomes invalid
  // again.
  w.MoveWindow(60, 70, 300, 220);
  EXPECT_EQ(w.Attr.X, 60);
  EXPECT_EQ(w.Attr.W, 300);
  EXPECT_EQ(w.Attr.H, 220);
  EXPECT_EQ(w.Surface().Size(), w.ClientSize());
  EXPECT_EQ(w.InvalidRegion(), QRegion(QRect(QPoint(0, 0), w.ClientSize())));  // redraw styles
  w.UpdateWindow();

  // Maximizing changes the widget, but Attr keeps the normal width of 300.
  w.Show(desk::ShowCommand::Maximized);
  EXPECT_TRUE(w.IsZoomed());
  EXPECT_EQ(w.Attr.W, 300);  // the normal size stays
  w.UpdateWindow();
  w.Show(desk::ShowCommand::Normal);
  EXPECT_FALSE(w.IsZoomed());

  // The decoration size: the outer frame size minus the widget's own size.
  const QSize frame = w.Widget()->frameGeometry().size() - w.Widget()->size();
  struct Case {
    int w, h, attrW, attrH;
  };
  // A 1 by 1 request ends as the decoration plus one pixel each way. A 100000 by 90000 request is
  // held to kMaxWindowSide on both sides. An empty client area gives an empty surface.
  for (const Case c : {Case{1, 1, 1 + frame.width(), 1 + frame.height()},
                       Case{100000, 90000, desk::kMaxWindowSide, desk::kMaxWindowSide}}) {
    w.MoveWindow(0, 0, c.w, c.h);
    EXPECT_EQ(w.Attr.W, c.attrW);
    EXPECT_EQ(w.Attr.H, c.attrH);
    EXPECT_EQ(w.Surface().Size(), w.ClientSize().isEmpty() ? QSize() : w.ClientSize());
    w.UpdateWindow();
  }
  // A window system without a window manager may size it past the largest side.
  w.Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  w.Widget()->resize(9000, 300);
  EXPECT_EQ(w.ClientSize().width(), 9000);
  EXPECT_EQ(w.Surface().Size(), QSize(desk::kMaxWindowSide, w.ClientSize().height()));
  w.UpdateWindow();
  // Returns the window to the size it opened with.
  w.MoveWindow(0, 0, 200, 160);
}

TEST(Window, MessageBoxesGoThroughTheApplicationsAnswerer) {
  TestApp app;
  ASSERT_TRUE(app.Start());
  std::vector<desk::MessageBoxRequest> asked;
  // The answerer stands in for a shown box, and whatever it returns becomes MessageBox's result.
  app.SetMessageBoxAnswerer([&asked](const desk::MessageBoxRequest& r) {
    asked.push_back(r);
    return desk::kIdOk;
  });
  EXPECT_EQ(app.W().MessageBox("Text", "Title", desk::kMbOk | desk::kMbIconExclamation),
            desk::kIdOk);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Text");
  EXPECT_EQ(asked[0].caption, "Title");
  // The style the answerer sees equals kMbIconExclamation alone, so kMbOk adds no bits here.
  EXPECT_EQ(asked[0].style, desk::kMbIconExclamation);
}

}  // namespace
