// A small program on the screen: opens it, animates a turning square, draws a still picture,
// checks that the window shows exactly the raster, then waits for one key.
//
// Prints "ready" once the picture is up (and checked), then "key N" for the key read. Exit codes:
// 0 after the key, 1 if graphics did not start, 3 if the window showed something else.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "platform/graph/graph.h"
#include "platform/graph/palette.h"
#include "platform/graph/screen_device.h"
#include "platform/graph/window.h"
#include "platform/runtime/exit_chain.h"
#include "platform/runtime/program.h"

namespace {

void Square(graph::Device& g, double turn, int colour) {
  g.SetColor(colour);
  int x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    const double a = turn + i * M_PI / 2;
    x[i] = 480 + static_cast<int>(std::lround(60 * std::cos(a)));
    y[i] = 120 + static_cast<int>(std::lround(60 * std::sin(a)));
  }
  for (int i = 0; i < 4; ++i) g.Line(x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]);
}

void Picture(graph::Device& g) {
  g.SetColor(15);
  g.Rectangle(0, 0, 639, 479);
  g.SetColor(14);
  g.OutTextXY(16, 16, "Ostra screen check: 8x8 font, 16 colours");
  for (int c = 0; c < 16; ++c) {
    g.SetColor(c);
    g.Rectangle(16 + c * 24, 40, 34 + c * 24, 58);
    g.Line(16 + c * 24, 40, 34 + c * 24, 58);
  }
  g.SetColor(11);
  g.Ellipse(200, 300, 0, 360, 150, 90);
  g.SetColor(12);
  g.Ellipse(200, 300, 0, 180, 60, 60);
  g.SetColor(10);
  for (int i = 0; i <= 10; ++i) g.Line(400, 460, 400 + i * 22, 260);
  g.SetColor(15);
  g.Line(-5000, 470, 5000, 250);
  g.OutTextXY(16, 440, "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  g.OutTextXY(16, 452, "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~ press a key");
}

// Whether the window, as the display server has it, shows the raster at its scale.
bool WindowShowsRaster(graph::ScreenDevice& screen) {
  graph::ScreenWindow* window = screen.window();
  for (int i = 0; i < 20; ++i) {  // a few refreshes
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const int factor = graph::ScreenWindow::WholeFactor(window->width(), window->height());
  const int left = (window->width() - 640 * factor) / 2,
            top = (window->height() - 480 * factor) / 2;
  const QImage grab = window->screen()->grabWindow(window->winId()).toImage();
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const QRgb want = graph::kPalette[screen.raster().Pixel(x, y)];
      const QRgb got = grab.pixel(left + x * factor, top + y * factor) & 0xFFFFFFu;
      if (got != want) {
        std::cout << "window differs at " << x << "," << y << std::endl;
        return false;
      }
    }
  }
  return true;
}

}  // namespace

int main() {
  graph::ScreenDevice screen("Screen check - window");
  graph::Device& g = screen;
  rt::ExitChain exits;
  rt::Console console;
  const int code = rt::RunProgram(exits, console, [&] {
    exits.ExitProc() = [&g] { g.CloseGraph(); };
    int driver = graph::kDetect, mode = 0;
    g.InitGraph(driver, mode, "");
    if (const int result = g.GraphResult(); result != graph::grOk) {
      std::cout << "Graphics error: " << g.GraphErrorMsg(result) << std::endl;
      rt::Halt(1);
    }
    for (int frame = 0; frame < 30; ++frame) {
      Square(g, frame * 0.05, 15);
      g.CountCommand();
      Square(g, frame * 0.05, 0);
    }
    Square(g, 1.5, 13);
    Picture(g);
    // Commands that draw nothing for the settling stretch: the picture counts as complete.
    for (graph::Nanos t = 0; t <= graph::FrameKeeper::kSettle; t += graph::kCommandCost) {
      g.CountCommand();
    }
    if (screen.window() && !WindowShowsRaster(screen)) rt::Halt(3);
    std::cout << "ready" << std::endl;
    std::cout << "key " << g.ReadKey() << std::endl;
  });
  return code;
}
