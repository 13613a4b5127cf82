// System metrics and colours that windows ask the window system for.
#pragma once

#include "platform/desktop/pen.h"

namespace desk {

enum class SystemMetric {
  FullScreenClientWidth,   // the client width of a window that fills the screen
  FullScreenClientHeight,  // its client height
};

// From the primary screen's available area (the screen less panels and docks); 0 without a screen.
int GetSystemMetrics(SystemMetric metric);

enum class SystemColour { Window };

// The window background colour of the toolkit's palette.
Rgb GetSysColor(SystemColour which);

}  // namespace desk
