// Script store: line reading with the 100-line and 255-character limits.
#include "animator/script.h"

namespace zelmo {

void Script::Load(std::FILE* file) {
  lines_.clear();
  std::string line;
  while (static_cast<int>(lines_.size()) < kMaxLines && ReadTextLine(file, line)) {
    lines_.push_back(line);  // a copy: a block of just the line's size
  }
}

void Script::LoadText(std::string_view text) {
  lines_.clear();
  std::size_t pos = 0;
  std::string line;
  while (static_cast<int>(lines_.size()) < kMaxLines && ReadTextLine(text, pos, line)) {
    lines_.push_back(line);
  }
}

}  // namespace zelmo
