// System metrics and colours from the toolkit's screen and palette.
#include "platform/desktop/system_metrics.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace desk {

// Any metric other than FullScreenClientWidth gives the height: an available area of 1920x1040
// gives 1920 for the width and 1040 for the height.
int GetSystemMetrics(SystemMetric metric) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 0;
  const QRect area = screen->availableGeometry();
  return metric == SystemMetric::FullScreenClientWidth ? area.width() : area.height();
}

// The parameter is unnamed, so every colour asked for is the palette's Base colour.
Rgb GetSysColor(SystemColour) {
  const QColor c = QGuiApplication::palette().color(QPalette::Base);
  return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
             static_cast<std::uint8_t>(c.blue())};
}

}  // namespace desk
