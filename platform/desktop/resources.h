// Resources: a program's menus, dialog templates, icons and cursors, looked up by name. Icons and
// cursors are pictures kept as text, one character a pixel.
#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace desk {

// A menu resource: its top-level entries. Texts mark their mnemonic with "&".
struct MenuItem {
  enum class Kind { Popup, Item, Separator };
  Kind kind = Kind::Item;
  std::string text;
  int id = 0;                   // Item: the command number
  std::vector<MenuItem> items;  // Popup: its entries
};
using MenuResource = std::vector<MenuItem>;

// A dialog template, in dialog units (see Dialog).
enum DialogStyle : std::uint32_t {
  kDsPopup = 1,
  kDsCaption = 2,
  kDsSysMenu = 4,
  kDsModalFrame = 8,
};
enum class ControlKind { DefPushButton, PushButton, Icon, LeftText, CentredText };
struct DialogItem {
  ControlKind kind;
  int id;            // -1: no id
  std::string text;  // Icon: the icon's name
  int x, y, cx, cy;
};
struct DialogTemplate {
  int x, y, cx, cy;
  std::uint32_t style;
  std::string caption;
  std::vector<DialogItem> items;
};

// A cursor: its picture and the pixel that points.
struct CursorImage {
  QImage image;
  QPoint hotSpot;
};

// Picture texts. An icon:
//   icon <width> <height>
//   then <height> rows of <width> characters: 0-9 A-F a colour of the 16-colour palette,
//   "." transparent.
// A cursor (monochrome):
//   cursor <width> <height> <hot x> <hot y>
//   then the rows: "#" black, "o" white, "." transparent.
// Lines starting with ";" are comments. A text that does not follow this gives a null picture.
QImage IconFromText(std::string_view text);
CursorImage CursorFromText(std::string_view text);

class Resources {
 public:
  void AddMenu(const std::string& name, MenuResource menu) { menus_[name] = std::move(menu); }
  void AddDialog(const std::string& name, DialogTemplate t) { dialogs_[name] = std::move(t); }
  void AddIcon(const std::string& name, std::string_view text) {
    icons_[name] = IconFromText(text);
  }
  void AddCursor(const std::string& name, std::string_view text) {
    cursors_[name] = CursorFromText(text);
  }

  // nullptr (a null picture) for a name that is not there.
  const MenuResource* Menu(const std::string& name) const;
  const DialogTemplate* Dialog(const std::string& name) const;
  QImage Icon(const std::string& name) const;
  CursorImage Cursor(const std::string& name) const;

 private:
  std::map<std::string, MenuResource> menus_;
  std::map<std::string, DialogTemplate> dialogs_;
  std::map<std::string, QImage> icons_;
  std::map<std::string, CursorImage> cursors_;
};

}  // namespace desk
