// Pens: the stock black and white pens and solid pens made in an RGB colour, with the counts of
// made and deleted pens that show whether a program gives back every pen it makes.
#pragma once

#include <cstdint>

namespace desk {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

enum class PenStyle { Solid };

// Every pen draws one pixel wide, whatever width it was made with.
struct Pen {
  Rgb colour;
  int width = 1;
  bool stock = false;
};

// A pen as programs hold it: selected into device contexts, deleted by DeleteObject.
using PenHandle = const Pen*;

enum class StockObject { BlackPen, WhitePen };

// The stock pens live as long as the process; deleting one has no effect.
PenHandle GetStockObject(StockObject which);
PenHandle CreatePen(PenStyle style, int width, Rgb colour);
// Frees a pen made by CreatePen (no effect on a stock pen or nullptr). The caller first selects
// it out of every device context that holds it.
void DeleteObject(PenHandle pen);

// Made and deleted pens since the process started (stock pens not counted).
struct PenCounts {
  long created = 0;
  long deleted = 0;
};
PenCounts GetPenCounts();

}  // namespace desk
