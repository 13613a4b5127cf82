// Menus: a menu resource built into a window's menu bar.
#pragma once

#include <functional>

#include "platform/desktop/resources.h"

class QMenuBar;

namespace desk {

// Adds the resource's entries to bar; choosing an item calls command with its id.
void BuildMenuBar(QMenuBar& bar, const MenuResource& menu, const std::function<void(int)>& command);

}  // namespace desk
