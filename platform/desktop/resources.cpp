// Resources: lookup by name, and pictures read from their text.
#include "platform/desktop/resources.h"

#include <sstream>

#include "platform/graph/palette.h"

namespace desk {

namespace {

// The header words and the picture rows of a picture text, comments left out.
struct PictureText {
  // Parses the text form of icons and cursors. Split drops empty lines and lines starting with
  // ';', takes the first remaining line as whitespace-separated header words and keeps the rest as
  // picture rows. Number reads the size and hot-spot words, and Picture maps every character
  // through an ink chosen for icons or for cursors. Any mismatch in header, size or character
  // gives an empty image. The Resources lookups return nullptr or an empty picture for an unknown
  // name.
  std::vector<std::string> header;
  std::vector<std::string> rows;
};

PictureText Split(std::string_view text) {
  PictureText out;
  std::istringstream in{std::string(text)};
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    // A trailing carriage return is stripped, so text with CRLF line ends reads the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (first) {
      std::istringstream words(line);
      for (std::string w; words >> w;) out.header.push_back(w);
      first = false;
    } else {
      out.rows.push_back(line);
    }
  }
  return out;
}

// Reads header word i as a number in [0, 256]; -1 if it is not one.
int Number(const PictureText& p, std::size_t i) {
  if (i >= p.header.size()) return -1;
  int v = 0;
  for (char c : p.header[i]) {
    // Checking before each digit stops once the value passes 256, so a long run of digits returns
    // -1 before int could overflow; "257" gets through the loop and is refused after it.
    if (c < '0' || c > '9' || v > 256) return -1;
    v = v * 10 + (c - '0');
  }
  return p.header[i].empty() || v > 256 ? -1 : v;
}

// The picture of the rows, each character through ink (false: not a pixel of this kind).
template <class Ink>
QImage Picture(const PictureText& p, int w, int h, Ink ink) {
  // A height that differs from the row count, or a bad size word (-1 from Number), gives an empty
  // image.
  if (w <= 0 || h <= 0 || p.rows.size() != static_cast<std::size_t>(h)) return QImage();
  QImage image(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    const std::string& row = p.rows[y];
    // Each row must be exactly w characters long; ragged rows are refused, not padded.
    if (row.size() != static_cast<std::size_t>(w)) return QImage();
    for (int x = 0; x < w; ++x) {
      QRgb c;
      if (!ink(row[x], c)) return QImage();
      image.setPixel(x, y, c);
    }
  }
  return image;
}

}  // namespace

QImage IconFromText(std::string_view text) {
  const PictureText p = Split(text);
  if (p.header.size() != 3 || p.header[0] != "icon") return QImage();
  return Picture(p, Number(p, 1), Number(p, 2), [](char ch, QRgb& c) {
    // Icon pixels are uppercase hexadecimal digits that index graph::kPalette from 0 to 15, with
    // full alpha added; '.' is transparent, and any other character refuses the whole icon.
    int n = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
    if (ch == '.') {
      c = qRgba(0, 0, 0, 0);
      return true;
    }
    if (n < 0) return false;
    c = 0xFF000000u | graph::kPalette[static_cast<std::size_t>(n)];
    return true;
  });
}

CursorImage CursorFromText(std::string_view text) {
  const PictureText p = Split(text);
  if (p.header.size() != 5 || p.header[0] != "cursor") return CursorImage{};
  const int w = Number(p, 1), h = Number(p, 2), hx = Number(p, 3), hy = Number(p, 4);
  // The hot spot must lie inside the cursor; since a bad size word reads as -1, the hx >= w test
  // refuses that case too.
  if (hx < 0 || hy < 0 || hx >= w || hy >= h) return CursorImage{};
  QImage image = Picture(p, w, h, [](char ch, QRgb& c) {
    switch (ch) {
      case '#':
        c = qRgba(0, 0, 0, 255);
        return true;
      case 'o':
        c = qRgba(255, 255, 255, 255);
        return true;
      case '.':
        c = qRgba(0, 0, 0, 0);
        return true;
      default:
        return false;
    }
  });
  if (image.isNull()) return CursorImage{};
  return CursorImage{image, QPoint(hx, hy)};
}

const MenuResource* Resources::Menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : &it->second;
}

const DialogTemplate* Resources::Dialog(const std::string& name) const {
  auto it = dialogs_.find(name);
  return it == dialogs_.end() ? nullptr : &it->second;
}

QImage Resources::Icon(const std::string& name) const {
  auto it = icons_.find(name);
  return it == icons_.end() ? QImage() : it->second;
}

CursorImage Resources::Cursor(const std::string& name) const {
  auto it = cursors_.find(name);
  return it == cursors_.end() ? CursorImage{} : it->second;
}

}  // namespace desk
