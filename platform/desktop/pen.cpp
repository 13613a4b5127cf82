// Pens: the two stock pens and the process-wide counts of made and deleted pens.
#include "platform/desktop/pen.h"

#include <atomic>

namespace desk {

namespace {

// The accounting of the pen table, shared by every thread like the pens themselves.
std::atomic<long> g_created{0};
std::atomic<long> g_deleted{0};

}  // namespace

PenHandle GetStockObject(StockObject which) {
  static const Pen black{Rgb{0, 0, 0}, 1, true};
  static const Pen white{Rgb{255, 255, 255}, 1, true};
  return which == StockObject::BlackPen ? &black : &white;
}

PenHandle CreatePen(PenStyle, int width, Rgb colour) {
  ++g_created;
  return new Pen{colour, width, false};
}

void DeleteObject(PenHandle pen) {
  if (!pen || pen->stock) return;
  ++g_deleted;
  delete pen;
}

PenCounts GetPenCounts() {
  return PenCounts{g_created.load(), g_deleted.load()};
}

}  // namespace desk
