// Script store: the script's lines, read once at start-up and run from memory.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "animator/text_file.h"

namespace zelmo {

inline constexpr int kMaxLines = 100;

class Script {
 public:
  // Reads up to 100 lines; each is cut to 255 characters and the rest of it skipped. A line ends
  // at LF, CR LF or a lone CR; the end is not part of the line. Closes nothing.
  void Load(std::FILE* file);
  // The same from a text in memory.
  void LoadText(std::string_view text);
  void Clear() { lines_.clear(); }

  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Line n, counted from 1.
  const std::string& Line(int n) const { return lines_[n - 1]; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace zelmo
