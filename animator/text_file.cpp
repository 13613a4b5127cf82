// Text files: regular-file opening and line reading, from files and from memory.
#include "animator/text_file.h"

#include "platform/runtime/regular_file.h"

namespace zelmo {

std::FILE* OpenTextFile(const std::string& name) {
  return rt::OpenRegularFile(name);
}

namespace {

// Source: int Get() (a byte, or EOF at the end) and void Unget(int c) (c back for the next Get).
template <class Source>
bool ReadLine(Source& source, std::string& line) {
  line.clear();
  int c = source.Get();
  if (c == EOF) return false;
  while (c != EOF && c != '\n' && c != '\r') {
    if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(c));
    c = source.Get();
  }
  if (c == '\r') {
    c = source.Get();
    if (c != '\n' && c != EOF) source.Unget(c);
  }
  return true;
}

struct FileSource {
  std::FILE* file;
  int Get() { return std::fgetc(file); }
  void Unget(int c) { std::ungetc(c, file); }
};

struct TextSource {
  std::string_view text;
  std::size_t& pos;
  int Get() { return pos < text.size() ? static_cast<unsigned char>(text[pos++]) : EOF; }
  void Unget(int) { --pos; }
};

}  // namespace

bool ReadTextLine(std::FILE* file, std::string& line) {
  FileSource source{file};
  return ReadLine(source, line);
}

bool ReadTextLine(std::string_view text, std::size_t& pos, std::string& line) {
  TextSource source{text, pos};
  return ReadLine(source, line);
}

}  // namespace zelmo
