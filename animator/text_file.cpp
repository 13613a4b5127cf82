// Text files: regular-file opening and line reading.
#include "animator/text_file.h"

#include <sys/stat.h>

#include <cerrno>

namespace zelmo {

std::FILE* OpenTextFile(const std::string& name) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return nullptr;
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    std::fclose(f);
    errno = EISDIR;
    return nullptr;
  }
  return f;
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
