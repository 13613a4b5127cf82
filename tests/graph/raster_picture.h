// Test support: a window of the raster as text rows, '.' for colour 0 and a hex digit otherwise.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graph/raster.h"

inline std::vector<std::string> PictureOf(const graph::Raster& r, int x0, int y0, int w, int h) {
  std::vector<std::string> rows;
  for (int y = y0; y < y0 + h; ++y) {
    std::string row;
    for (int x = x0; x < x0 + w; ++x)
      row += r.Pixel(x, y) ? "0123456789ABCDEF"[r.Pixel(x, y)] : '.';
    rows.push_back(row);
  }
  return rows;
}

// The set pixels of the raster within [x0, x1] x [y0, y1] (the whole raster by default).
inline std::set<std::pair<int, int>> SetPixels(const graph::Raster& r, int x0 = 0, int y0 = 0,
                                               int x1 = graph::Raster::kWidth - 1,
                                               int y1 = graph::Raster::kHeight - 1) {
  std::set<std::pair<int, int>> out;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (r.Pixel(x, y)) out.insert({x, y});
  return out;
}
