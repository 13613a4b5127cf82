// Text files: regular-file opening and line reading.
#include "animator/text_file.h"

#include "platform/runtime/regular_file.h"

namespace zelmo {

std::FILE* OpenTextFile(const std::string& name) {
  return rt::OpenRegularFile(name);
}

bool ReadTextLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  while (c != EOF && c != '\n' && c != '\r') {
    if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  if (c == '\r') {
    c = std::fgetc(file);
    if (c != '\n' && c != EOF) std::ungetc(c, file);
  }
  return true;
}

}  // namespace zelmo
