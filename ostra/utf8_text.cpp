// UTF-8 text: the byte-by-byte check.
#include "ostra/utf8_text.h"

#include <fstream>
#include <iterator>

namespace ostra {

long FirstBadUtf8Byte(const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const long n = static_cast<long>(text.size());
  for (long i = 0; i < n;) {
    const unsigned char c = s[i];
    // Lead bytes set the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
    // 11110xxx four; a continuation byte or 0xF8 and up gives -1.
    int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // 0xC0 and 0xC1 can only start overlong two-byte forms, and lead bytes above 0xF4 start code
    // points past U+10FFFF.
    if (c == 0 || more < 0 || c == 0xC0 || c == 0xC1 || c > 0xF4) return i;
    // A sequence cut off by the end: bytes E2 82 give n 2 and more 2, so offset 0 is returned.
    if (i + more >= n && more > 0) return i;
    for (int k = 1; k <= more; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return i;
    }
    i += more + 1;
  }
  return -1;
}

long FirstBadUtf8ByteOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FirstBadUtf8Byte(text);
}

}  // namespace ostra
