// Text files: regular-file opening and line reading, from files and from memory.
#include "animator/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/regular_file.h"

namespace zelmo {

std::FILE* OpenTextFile(const std::string& name) {
  return rt::OpenRegularFile(name);
}

namespace {

// Source: int Get() (a byte, or EOF at the end), void Unget(int c) (c back for the next Get) and
// void SkipToLineEnd() (past every byte up to the next CR or LF, or to the end).
template <class Source>
bool ReadLine(Source& source, std::string& line) {
  line.clear();
  int c = source.Get();
  if (c == EOF) return false;
  while (c != EOF && c != '\n' && c != '\r') {
    if (line.size() < kMaxLineLength) {
      line.push_back(static_cast<char>(c));
    } else {
      source.SkipToLineEnd();  // the rest of an overlong line, in blocks
    }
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
  // Reads blocks until one holds a line end, then steps back to it: the files read are regular
  // files, so the stream can seek.
  void SkipToLineEnd() {
    constexpr std::size_t kBlock = 1 << 16;
    char block[kBlock];
    for (;;) {
      const std::size_t got = std::fread(block, 1, kBlock, file);
      if (got == 0) return;
      const char* end = block + got;
      const char* lf = static_cast<const char*>(std::memchr(block, '\n', got));
      const char* cr = static_cast<const char*>(std::memchr(block, '\r', got));
      const char* first = lf && cr ? std::min(lf, cr) : (lf ? lf : cr);
      if (first) {
        std::fseek(file, -static_cast<long>(end - first), SEEK_CUR);
        return;
      }
    }
  }
};

struct TextSource {
  std::string_view text;
  std::size_t& pos;
  int Get() { return pos < text.size() ? static_cast<unsigned char>(text[pos++]) : EOF; }
  void Unget(int) { --pos; }
  void SkipToLineEnd() { pos = std::min(text.find_first_of("\r\n", pos), text.size()); }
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
