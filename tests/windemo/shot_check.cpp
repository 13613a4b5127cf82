// rotawin_shot_check: takes a screenshot of the X display and checks it against what Rotawin's
// window should show at (20, 30) with no window manager (no frame):
//   window <shot>           the menu bar, and the first paint's pattern centred near (75, 75)
//   menu <shot>             the popup open below the menu bar, its first item highlighted
//   redraw <before> <shot>  a fresh pattern: none of the colours of <before>'s pattern is left,
//                           and one paint's four at most (the closed menu's area not painted again)
//   about <shot>            the about box where its template puts it, its button at its place
//   closed <shot>           the about box gone
//   alert <shot>            a message box in front of the screen's black background
// Exit code 0 when the screenshot shows it, 1 otherwise (with the reason).
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <set>
#include <string>

#include "platform/desktop/dialog.h"

namespace {

constexpr int kLeft = 20, kTop = 30, kSide = 150;

bool Fail(const std::string& why) {
  std::printf("%s\n", why.c_str());
  std::fflush(stdout);
  return false;
}

bool IsWhite(QRgb c) {
  return (c & 0xFFFFFF) == 0xFFFFFF;
}

bool IsBlack(QRgb c) {
  return (c & 0xFFFFFF) == 0;
}

// The first row of the client area: below a menu bar of this style and font (the pattern may
// cover any row of the client area); -1 when the window's top left corner is not there.
int ClientTop(const QImage& s) {
  QMenuBar bar;
  bar.addMenu("&Menu");
  if (IsBlack(s.pixel(kLeft, kTop)) || !IsBlack(s.pixel(kLeft - 2, kTop))) return -1;
  return kTop + bar.sizeHint().height();
}

std::set<QRgb> PatternColours(const QImage& s, int top) {
  std::set<QRgb> out;
  for (int y = top; y < kTop + kSide; ++y)
    for (int x = kLeft; x < kLeft + kSide; ++x)
      if (!IsWhite(s.pixel(x, y))) out.insert(s.pixel(x, y) & 0xFFFFFF);
  return out;
}

bool Window(const QImage& s) {
  const int top = ClientTop(s);
  if (top < 0) return Fail("no window at its place");
  for (int x = kLeft; x < kLeft + kSide; ++x)
    if (!IsWhite(s.pixel(x, top)) && !IsWhite(s.pixel(x, top + 1)))
      return Fail("the client area does not start white below the menu bar");
  int dark = 0;
  for (int y = kTop; y < top; ++y)
    for (int x = kLeft; x < kLeft + 60; ++x) dark += qGray(s.pixel(x, y)) < 100 ? 1 : 0;
  if (dark < 10) return Fail("no text in the menu bar");
  int left = 1 << 20, right = -1, up = 1 << 20, down = -1;
  for (int y = top; y < kTop + kSide; ++y)
    for (int x = kLeft; x < kLeft + kSide; ++x)
      if (!IsWhite(s.pixel(x, y))) {
        left = std::min(left, x), right = std::max(right, x);
        up = std::min(up, y), down = std::max(down, y);
      }
  if (right < 0) return Fail("no pattern");
  const double cx = (left + right) / 2.0 - kLeft, cy = (up + down) / 2.0 - top;
  std::printf("pattern centre (%.1f, %.1f) of the client area\n", cx, cy);
  if (std::abs(cx - 75) > 2 || std::abs(cy - 75) > 2) return Fail("pattern not centred at 75, 75");
  return true;
}

// Pixels in the highlight colour just below the menu bar: an open popup's chosen item.
int Highlighted(const QImage& s, int top) {
  const QRgb highlight = QApplication::palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
  int lit = 0;
  for (int y = top; y < top + 80; ++y)
    for (int x = kLeft; x < kLeft + 200; ++x) lit += (s.pixel(x, y) & 0xFFFFFF) == highlight;
  return lit;
}

bool Menu(const QImage& s) {
  const int top = ClientTop(s);
  if (top < 0) return Fail("no window");
  const int lit = Highlighted(s, top);
  std::printf("%d highlighted pixels below the menu bar\n", lit);
  return lit >= 1500 || Fail("no open popup with a highlighted item");
}

bool Redraw(const QImage& before, const QImage& s) {
  const int top = ClientTop(s);
  if (top < 0) return Fail("no window");
  // The menu closed by its command (a timer's paint would leave it open), and a new pattern.
  if (Highlighted(s, top) > 0) return Fail("the menu is still open");
  const std::set<QRgb> old = PatternColours(before, top), now = PatternColours(s, top);
  if (now.empty()) return Fail("no pattern");
  for (QRgb c : now)
    if (old.count(c)) return Fail("a colour of the old pattern is left");
  if (now.size() > 4)
    return Fail(std::to_string(now.size()) + " colours: the menu's area was painted again");
  std::printf("%zu new colours\n", now.size());
  return true;
}

// The about box's place on the screen and its button's, from the template in dialog units.
struct AboutPlaces {
  QRect box, button;
};

AboutPlaces About(int top) {
  const desk::DialogUnits u = desk::DialogBaseUnits();
  const QPoint origin(kLeft, top);
  const QRect box = desk::DialogToPixels(QRect(59, 60, 121, 88), u).translated(origin);
  const QRect button = desk::DialogToPixels(QRect(6, 70, 109, 12), u).translated(box.topLeft());
  return {box, button};
}

bool AboutShown(const QImage& s) {
  const int top = ClientTop(s);
  if (top < 0) return Fail("no window");
  const AboutPlaces p = About(top);
  const int midY = p.box.center().y();
  if (IsBlack(s.pixel(p.box.right() - 2, midY)) || !IsBlack(s.pixel(p.box.right() + 3, midY)))
    return Fail("no box ending at its right edge");
  if (IsBlack(s.pixel(p.box.center().x(), p.box.bottom() - 2)) ||
      !IsBlack(s.pixel(p.box.center().x(), p.box.bottom() + 3)))
    return Fail("no box ending at its bottom edge");
  // The button's frame: the first pixel that differs from the box's background, going right
  // along the button's middle and going down near its left end.
  const QRgb background = s.pixel(p.box.left() + 2, p.button.top() - 4);
  int x = p.box.left() + 1;
  while (x < p.button.right() && s.pixel(x, p.button.center().y()) == background) ++x;
  int y = p.button.top() - 6;
  while (y < p.button.bottom() && s.pixel(p.button.left() + 8, y) == background) ++y;
  std::printf("button at (%d, %d), template place (%d, %d)\n", x, y, p.button.left(),
              p.button.top());
  if (std::abs(x - p.button.left()) > 2 || std::abs(y - p.button.top()) > 2)
    return Fail("button not at the template's place");
  return true;
}

bool AboutClosed(const QImage& s) {
  const int top = ClientTop(s);
  if (top < 0) return Fail("no window");
  const AboutPlaces p = About(top);
  if (!IsBlack(s.pixel(p.box.right() - 2, p.box.center().y())))
    return Fail("the box is still there");
  std::printf("the box is gone\n");
  return true;
}

bool Alert(const QImage& s) {
  int shown = 0;
  for (int y = 0; y < s.height(); y += 4)
    for (int x = 0; x < s.width(); x += 4) shown += IsBlack(s.pixel(x, y)) ? 0 : 1;
  std::printf("%d of %d sampled pixels not black\n", shown, (s.width() / 4) * (s.height() / 4));
  return shown > 200 || Fail("nothing on the screen");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::printf("usage: rotawin_shot_check mode [before] shot\n");
    return 2;
  }
  const std::string mode = argv[1];
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
      QImage::Format_RGB32);
  shot.save(argv[argc - 1]);
  bool ok = false;
  if (mode == "window") ok = Window(shot);
  if (mode == "menu") ok = Menu(shot);
  if (mode == "redraw" && argc == 4)
    ok = Redraw(QImage(argv[2]).convertToFormat(QImage::Format_RGB32), shot);
  if (mode == "about") ok = AboutShown(shot);
  if (mode == "closed") ok = AboutClosed(shot);
  if (mode == "alert") ok = Alert(shot);
  return ok ? 0 : 1;
}
