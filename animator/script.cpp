// Script store: line reading with the 100-line and 255-character limits.
#include "animator/script.h"

namespace zelmo {

void Script::Load(std::FILE* file) {
  lines_.clear();
  int c = std::fgetc(file);
  while (static_cast<int>(lines_.size()) < kMaxLines && c != EOF) {
    std::string line;
    while (c != EOF && c != '\n' && c != '\r') {
      if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(c));
      c = std::fgetc(file);
    }
    if (c == '\r') {
      c = std::fgetc(file);
      if (c == '\n') c = std::fgetc(file);
    } else if (c == '\n') {
      c = std::fgetc(file);
    }
    line.shrink_to_fit();
    lines_.push_back(std::move(line));
  }
}

}  // namespace zelmo
