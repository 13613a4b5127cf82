// Menus: popups become Qt menus, items actions (Qt reads the same "&" mnemonics), separators
// separators.
#include "platform/desktop/menu.h"

#include <QMenu>
#include <QMenuBar>

namespace desk {

namespace {

// Turns a menu resource into Qt menus. BuildMenuBar adds the top-level popups and items to a menu
// bar, and AddEntries recurses through each popup's items, so nesting of any depth follows the
// resource. Each action's handler gets its own copies of command and the item's id, so neither the
// resource nor the caller's function has to outlive the menus.
void AddEntries(QMenu& menu, const std::vector<MenuItem>& items,
                const std::function<void(int)>& command) {
  for (const MenuItem& item : items) {
    const QString text = QString::fromStdString(item.text);
    switch (item.kind) {
      case MenuItem::Kind::Popup:
        AddEntries(*menu.addMenu(text), item.items, command);
        break;
      case MenuItem::Kind::Separator:
        menu.addSeparator();
        break;
      case MenuItem::Kind::Item: {
        const int id = item.id;
        QObject::connect(menu.addAction(text), &QAction::triggered, [command, id] { command(id); });
        break;
      }
    }
  }
}

}  // namespace

void BuildMenuBar(QMenuBar& bar, const MenuResource& menu,
                  const std::function<void(int)>& command) {
  for (const MenuItem& item : menu) {
    const QString text = QString::fromStdString(item.text);
    if (item.kind == MenuItem::Kind::Popup) {
      AddEntries(*bar.addMenu(text), item.items, command);
    } else if (item.kind == MenuItem::Kind::Item) {
      const int id = item.id;
      QObject::connect(bar.addAction(text), &QAction::triggered, [command, id] { command(id); });
    }
  }
}

}  // namespace desk
