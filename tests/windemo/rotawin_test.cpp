// Rotawin's window offscreen, through the framework and the device context's pixels: the paints,
// their passes, colours and pens, the timer and the menu, sizes, the about box, and object files
// that do not load.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <tuple>

#include "lib3d/geometry/projection.h"
#include "platform/desktop/dialog.h"
#include "platform/desktop/system_metrics.h"
#include "platform/runtime/random.h"
#include "windemo/demo_application.h"
#include "windemo/demo_paint.h"
#include "windemo/demo_window.h"
#include "windemo/rotawin_resources.h"
#include "windemo/screen_size.h"

namespace {

namespace fs = std::filesystem;
using rotawin::DemoWindow;
using Colours = std::set<std::tuple<int, int, int>>;

// Runs each test in a folder of its own holding the example objects.
class Rotawin : public ::testing::Test {
 protected:
  // The folder is named after the suite and the test, so tests never share one.
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(::testing::TempDir()) /
           ("ostra_rotawin_" + std::string(test->test_suite_name()) + "_" + test->name());
    // Anything left from an earlier run is removed first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* name : {"box.3D2", "pyr.3D2"})
      fs::copy_file(fs::path(OSTRA_SOURCE_DIR) / "examples" / "rotawin" / name, dir_ / name);
    old_ = fs::current_path();
    // The application loads its objects by relative name, so the current folder is switched here
    // and put back in TearDown before the folder is removed.
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }

  // Starts Rotawin up to its shown window; the random numbers then start from the fixed seed.
  DemoWindow& Start() {
    // Each message box is recorded and answered at once with OK, so no box waits for a user.
    app_.SetMessageBoxAnswerer([this](const desk::MessageBoxRequest& r) {
      asked_.push_back(r);
      return desk::kIdOk;
    });
    EXPECT_TRUE(app_.Start());
    DemoWindow& w = static_cast<DemoWindow&>(*app_.MainWindow);
    // The generator is reset after Start, so whatever Start drew from it has no effect on the
    // paints that follow.
    w.State().random = {};
    return w;
  }

  // The set of colours on the surface other than the window class's background.
  static Colours Inks(const desk::Window& w) {
    Colours out;
    const desk::Framebuffer& fb = w.Surface();
    for (int y = 0; y < fb.Height(); ++y)
      for (int x = 0; x < fb.Width(); ++x)
        if (const desk::Rgb c = fb.At(x, y); !(c == w.Class().Background))
          out.insert({c.r, c.g, c.b});
    return out;
  }

  static QAction* MenuItem(desk::Window& w, int index) {
    // Index into the first menu: 0 About, 1 Re-draw, 2 the separator, 3 Exit.
    return w.Widget()->menuBar()->actions().at(0)->menu()->actions().at(index);
  }

  fs::path dir_, old_;
  rotawin::DemoApplication app_{rotawin::kAppName};
  std::vector<desk::MessageBoxRequest> asked_;
};

TEST_F(Rotawin, OpensItsWindowWithMenuIconCursorAndTimer) {
  DemoWindow& w = Start();
  EXPECT_EQ(app_.Name(), "r2d2App");
  EXPECT_EQ(w.Widget()->windowTitle(), "Ostra/W - Rotawin");
  // The outer frame sits at (20, 30) and is 150 × 150.
  EXPECT_EQ(w.Widget()->frameGeometry(), QRect(20, 30, 150, 150));
  const QMenuBar* bar = w.Widget()->menuBar();
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), "&Menu");
  QStringList items;
  for (const QAction* a : bar->actions()[0]->menu()->actions())
    items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items, (QStringList{"&About", "&Re-draw", "-", "E&xit"}));
  EXPECT_EQ(w.Class().Icon.size(), QSize(32, 32));
  EXPECT_EQ(w.Class().Cursor.image.size(), QSize(32, 32));
  EXPECT_EQ(w.Class().Cursor.hotSpot, QPoint(7, 25));
  EXPECT_EQ(rotawin::RotawinResources().Icon("3DCICO").size(), QSize(32, 32));
  EXPECT_TRUE(w.HasTimer(rotawin::kTimerId));
  EXPECT_TRUE(asked_.empty());
  for (const auto& o : w.State().DemoObjects) EXPECT_GT(o->PointCount(), 0);
}

TEST_F(Rotawin, TheFirstPaintIsCentredOnTheProjectionOfTheOrigin) {
  DemoWindow& w = Start();
  EXPECT_EQ(rotawin::ScreenWidth(w.State().view),
            0);  // nothing sets the size before the first paint
  w.UpdateWindow();
  EXPECT_EQ(rotawin::ScreenWidth(w.State().view), 150);
  EXPECT_EQ(rotawin::ScreenHeight(w.State().view), 150);
  const desk::Framebuffer& fb = w.Surface();
  int left = fb.Width(), right = -1, top = fb.Height(), bottom = -1;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x)
      if (!(fb.At(x, y) == w.Class().Background)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0);
  // Both centres must lie within one pixel of 75.
  EXPECT_NEAR((left + right) / 2.0, 75, 1.0);
  EXPECT_NEAR((top + bottom) / 2.0, 75, 1.0);
  EXPECT_LT(right - left, 75);  // turning in place, not spreading
}

TEST_F(Rotawin, GatherPassesBringTheObjectsBackAndSpreadPassesSpreadThem) {
  DemoWindow& w = Start();
  rotawin::DemoState& s = w.State();
  std::vector<geo::Vec3> start;
  for (const auto& o : s.DemoObjects) start.push_back(o->Centre);
  // Object 0 moves left by dx, object 1 right by dx, object 2 by -dy in y and object 3 by +dy;
  // each is compared with its start centre.
  auto expectAt = [&](double dx, double dy) {
    const double sx[4] = {-dx, dx, 0, 0}, sy[4] = {0, 0, -dy, dy};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(s.DemoObjects[i]->Centre.x.ToDouble(), start[i].x.ToDouble() + sx[i], 1e-6) << i;
      EXPECT_NEAR(s.DemoObjects[i]->Centre.y.ToDouble(), start[i].y.ToDouble() + sy[i], 1e-6) << i;
    }
  };
  // The first paint leaves the objects where they started, with zero steps.
  w.UpdateWindow();
  EXPECT_TRUE(s.SpreadPass);
  EXPECT_EQ(s.StepX, 0);
  expectAt(0, 0);
  // The whole client area is invalidated with erase; UpdateWindow then paints it at once.
  w.InvalidateRect(nullptr, true);
  w.UpdateWindow();
  EXPECT_FALSE(s.SpreadPass);
  EXPECT_GE(s.StepX, 1);
  EXPECT_LE(s.StepX, 20);
  EXPECT_GE(s.StepY, 1);
  EXPECT_LE(s.StepY, 20);
  // With StepX 3, objects 0 and 1 end 180 units left and right of their starts.
  expectAt(60.0 * s.StepX, 60.0 * s.StepY);
  // The steps are random; the third paint must keep the ones the second chose.
  const int stepX = s.StepX;
  w.InvalidateRect(nullptr, true);
  w.UpdateWindow();
  EXPECT_EQ(s.StepX, stepX);  // a gather pass keeps the steps
  expectAt(0, 0);
}

TEST_F(Rotawin, TimerAndRedrawRepaintWithEraseInNewColours) {
  DemoWindow& w = Start();
  w.UpdateWindow();
  const Colours first = Inks(w);
  EXPECT_GE(first.size(), 1u);
  EXPECT_LE(first.size(), 4u);
  EXPECT_TRUE(w.InvalidRegion().isEmpty());
  const QRegion whole(QRect(QPoint(0, 0), w.ClientSize()));

  // Id 99 is not the window's timer id, yet the message still invalidates the whole client area.
  w.Dispatch(desk::Message{desk::MessageId::Timer, 99});  // whatever the timer's number
  EXPECT_EQ(w.InvalidRegion(), whole);
  w.UpdateWindow();
  const Colours second = Inks(w);
  EXPECT_FALSE(second.empty());
  // No colour of the new paint may occur in the old one, which requires the erase and new random
  // colours.
  for (const auto& c : second) EXPECT_EQ(first.count(c), 0u);  // erased, then new colours

  MenuItem(w, 1)->trigger();  // "&Re-draw"
  EXPECT_EQ(w.InvalidRegion(), whole);
  w.UpdateWindow();
  const Colours third = Inks(w);
  EXPECT_FALSE(third.empty());
  for (const auto& c : third) EXPECT_EQ(second.count(c), 0u);
  // Three paints: gather, spread, gather, which leaves SpreadPass true again.
  EXPECT_TRUE(w.State().SpreadPass);  // three paints: gather, spread, gather
}

TEST_F(Rotawin, APaintMakesAndDeletes240PensAndPutsThePenBack) {
  DemoWindow& w = Start();
  desk::PenCounts before = desk::GetPenCounts();
  w.UpdateWindow();
  desk::PenCounts after = desk::GetPenCounts();
  // The pen counters are global, so only the difference over one paint is checked: 240 made and
  // 240 deleted.
  EXPECT_EQ(after.created - before.created, 240);
  EXPECT_EQ(after.deleted - before.deleted, 240);

  desk::Framebuffer fb;
  fb.Resize(QSize(150, 150), desk::Rgb{255, 255, 255});
  desk::DeviceContext dc(fb, QRegion(0, 0, 150, 150));
  const desk::PenHandle mine = desk::CreatePen(desk::PenStyle::Solid, 1, desk::Rgb{9, 9, 9});
  dc.SelectObject(mine);
  before = desk::GetPenCounts();
  // Painting straight onto another context gives the same counts, puts the caller's pen back and
  // leaves FrameNo at kFrames.
  rotawin::PaintFrames(w.State(), dc);
  after = desk::GetPenCounts();
  EXPECT_EQ(after.created - before.created, 240);
  EXPECT_EQ(after.deleted - before.deleted, 240);
  EXPECT_EQ(dc.CurrentPen(), mine);
  EXPECT_EQ(w.State().FrameNo, rotawin::kFrames);
  dc.SelectObject(desk::GetStockObject(desk::StockObject::BlackPen));
  desk::DeleteObject(mine);
}

TEST_F(Rotawin, AMaximisedWindowUsesTheFullScreenClientSize) {
  DemoWindow& w = Start();
  // Maximised, the screen takes the full-screen client metrics, while Attr.W keeps the normal
  // width of 150.
  w.Show(desk::ShowCommand::Maximized);
  ASSERT_TRUE(w.IsZoomed());
  w.UpdateWindow();
  EXPECT_EQ(rotawin::ScreenWidth(w.State().view),
            desk::GetSystemMetrics(desk::SystemMetric::FullScreenClientWidth));
  EXPECT_EQ(rotawin::ScreenHeight(w.State().view),
            desk::GetSystemMetrics(desk::SystemMetric::FullScreenClientHeight));
  EXPECT_EQ(w.Attr.W, 150);
  w.Show(desk::ShowCommand::Normal);
  w.UpdateWindow();
  EXPECT_EQ(rotawin::ScreenWidth(w.State().view), 150);
}

TEST_F(Rotawin, SizesFromTinyToHugeNeverFault) {
  DemoWindow& w = Start();
  // 70000 is past kMaxWindowSide, so the window caps its kept size; the screen size follows Attr,
  // the outer size, not the client size.
  for (const QSize size : {QSize(1, 1), QSize(300, 120), QSize(70000, 70000), QSize(150, 150)}) {
    w.MoveWindow(20, 30, size.width(), size.height());
    w.UpdateWindow();
    EXPECT_EQ(rotawin::ScreenWidth(w.State().view),
              w.Attr.W);  // the outer width as the window keeps it
    EXPECT_EQ(rotawin::ScreenHeight(w.State().view), w.Attr.H);
    EXPECT_LE(w.Attr.W, desk::kMaxWindowSide);
  }
}

TEST_F(Rotawin, TheAboutBoxHasItsControlsAtTheTemplatesPlaces) {
  DemoWindow& w = Start();
  desk::Dialog about(&w, rotawin::kAboutDialog);
  about.Create();
  // Template rectangles are in dialog units, converted to pixels through the base units.
  const desk::DialogUnits u = desk::DialogBaseUnits();
  const desk::DialogTemplate& t = about.Template();
  EXPECT_EQ(about.Widget()->windowTitle(), "About Ostra");
  EXPECT_EQ(about.Widget()->size(), desk::DialogToPixels(QRect(0, 0, 121, 88), u).size());
  EXPECT_EQ(about.Widget()->pos(),
            w.ClientOrigin() + desk::DialogToPixels(QRect(59, 60, 0, 0), u).topLeft());
  ASSERT_EQ(about.Controls().size(), 5u);
  // The template's items in order, the OK button first and the icon second.
  const QRect places[5] = {
      {6, 70, 109, 12}, {14, 8, 16, 16}, {38, 8, 68, 25}, {9, 46, 102, 19}, {23, 36, 75, 8}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(QRect(t.items[i].x, t.items[i].y, t.items[i].cx, t.items[i].cy), places[i]);
    const QRect px = desk::DialogToPixels(places[i], u);
    const QRect got = about.Controls()[i]->geometry();
    EXPECT_EQ(got.topLeft(), px.topLeft()) << i;
    // Item 1, the icon, stays 32 × 32 whatever its template size.
    EXPECT_EQ(got.size(), i == 1 ? QSize(32, 32) : px.size()) << i;  // an icon keeps its size
  }
  const auto* ok = qobject_cast<QPushButton*>(about.Controls()[0]);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "O&k");
  EXPECT_TRUE(ok->isDefault());
}

// Clicks the modal dialog's "O&k" once the dialog runs.
void ClickOkWhenShown() {
  // A zero timer fires only once an event loop runs, here the modal one inside Execute, so it must
  // be set up before the call that blocks.
  QTimer::singleShot(0, [] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == "O&k") b->click();
  });
}

TEST_F(Rotawin, AboutFromTheMenuRunsTheBoxUntilOk) {
  DemoWindow& w = Start();
  desk::Dialog about(&w, rotawin::kAboutDialog);
  ClickOkWhenShown();
  // Execute blocks until the click and returns 1 for OK.
  EXPECT_EQ(about.Execute(), 1);
  ClickOkWhenShown();
  // The About item runs the same box modally, so a second click has to be scheduled first.
  MenuItem(w, 0)->trigger();  // returns once the box is closed
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(w.IsWindow());
}

TEST_F(Rotawin, ExitClosesTheWindowStopsTheTimerAndEndsTheLoop) {
  DemoWindow& w = Start();
  QPointer<QMainWindow> frame = w.Widget();
  // Exit must destroy the window and stop its timer at once.
  MenuItem(w, 3)->trigger();  // "E&xit"
  EXPECT_FALSE(w.IsWindow());
  EXPECT_FALSE(w.HasTimer(rotawin::kTimerId));
  // With the window gone there is nothing to wait for.
  app_.MessageLoop();  // returns at once
  // A null QPointer shows the frame widget was deleted, not just hidden.
  EXPECT_TRUE(frame.isNull());
}

// Object files that do not load: the box, then the end, with nothing left behind.
TEST_F(Rotawin, AnObjectFileThatDoesNotLoadGivesTheBoxAndEndsTheProgram) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* file;  // named on standard error, with the folder and why
    const char* why;
  };
  // In the last case the file exists only as pyr.3d2, so the name is looked up with its exact
  // case.
  const Case cases[] = {
      {"missing pyr", [] { fs::remove("pyr.3D2"); }, "pyr.3D2", "No such file or directory"},
      {"missing box", [] { fs::remove("box.3D2"); }, "box.3D2", "No such file or directory"},
      {"truncated pyr", [] { fs::resize_file("pyr.3D2", 20); }, "pyr.3D2",
       "not a whole object file"},
      {"pyr a folder",
       [] {
         fs::remove("pyr.3D2");
         fs::create_directory("pyr.3D2");
       },
       "pyr.3D2", "Is a directory"},
      {"lower-case only", [] { fs::rename("pyr.3D2", "pyr.3d2"); }, "pyr.3D2",
       "No such file or directory"},
  };
  for (const Case& c : cases) {
    // remove_all also clears a folder left by the earlier folder case, before fresh copies are
    // made.
    for (const char* name : {"box.3D2", "pyr.3D2", "pyr.3d2"}) fs::remove_all(name);
    for (const char* name : {"box.3D2", "pyr.3D2"})
      fs::copy_file(fs::path(OSTRA_SOURCE_DIR) / "examples" / "rotawin" / name, name);
    c.spoil();
    // A fresh application per case; the fixture's app_ is never started here.
    rotawin::DemoApplication app(rotawin::kAppName);
    std::vector<desk::MessageBoxRequest> asked;
    app.SetMessageBoxAnswerer([&asked](const desk::MessageBoxRequest& r) {
      asked.push_back(r);
      return desk::kIdOk;
    });
    std::ostringstream err;
    // Standard error is captured for the message and restored before the checks.
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    const int code = app.Run();
    std::cerr.rdbuf(old);
    // The load fails before the message loop, and the code is still 0.
    EXPECT_EQ(code, 0) << c.what;  // the loop never runs
    // The message names the file, the current folder and the system's reason.
    EXPECT_EQ(err.str(), std::string("rotawin: cannot load ") + c.file + " from the folder " +
                             fs::current_path().string() + ": " + c.why + "\n")
        << c.what;
    ASSERT_EQ(asked.size(), 1u) << c.what;
    EXPECT_EQ(asked[0].text, "Error occured during object load");
    EXPECT_EQ(asked[0].caption, "Alert");
    EXPECT_EQ(asked[0].style, desk::kMbOk | desk::kMbIconExclamation);
    EXPECT_FALSE(app.MainWindow->IsWindow()) << c.what;
    EXPECT_EQ(app.MainWindow->Widget(), nullptr);
    EXPECT_FALSE(app.MainWindow->HasTimer(rotawin::kTimerId));
  }
  // After every case no top-level widget remains visible.
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
              std::none_of(QApplication::topLevelWidgets().begin(),
                           QApplication::topLevelWidgets().end(),
                           [](QWidget* t) { return t->isVisible(); }));
}

}  // namespace
