// Model files: the bounded read, and per format the walk that compares what a header promises
// with the bytes that follow it, without building anything the size of the promise.
#include "ostra/model_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "ostra/tool_error.h"
#include "ostra/utf8_text.h"
#include "platform/runtime/regular_file.h"

namespace ostra {

namespace {

// Every refusal goes through here: one ToolError with the unreadable-input exit code and a message
// of the form "name: why", so each bad file ends in a single line.
[[noreturn]] void Refuse(const std::string& name, const std::string& why) {
  throw ToolError(kExitUnreadable, name + ": " + why);
}

// Each byte is passed to tolower through unsigned char, because a negative char value is not a
// valid argument to tolower.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// what: the thing counted, as said of the count claimed.
std::string Declares(std::uint64_t claimed, const std::string& what, std::uint64_t room) {
  // Shared wording for a count that outruns the bytes: Declares(10, "vertices", 4) gives "declares
  // 10 vertices, the file has room for 4".
  return "declares " + std::to_string(claimed) + " " + what + ", the file has room for " +
         std::to_string(room);
}

// Splits text into lines (without "\r\n" or "\n"); the last may lack its end.
class Lines {
 public:
  // from is the byte offset where the first line starts, so a second reader can resume where a
  // header reader stopped.
  Lines(std::string_view text, std::size_t from) : text_(text), pos_(from) {}
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    // With no further newline, find returns npos and the min makes the rest of the text the last
    // line.
    const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // pos_ may step one past the end when the last line has no newline, and pos() clamps it. For
    // "a\r\nb" the first call yields "a" with pos_ 3, the second "b" with pos_ 5, and pos() then
    // reports 4.
    pos_ = end + 1;
    return true;
  }
  std::size_t pos() const { return std::min(pos_, text_.size()); }

 private:
  std::string_view text_;
  std::size_t pos_;
};

// Splits on any isspace byte, and a run of spaces counts as one separator; an empty or blank line
// gives an empty vector, which callers treat as a line to skip.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Only a string that is entirely digits and fits in 64 bits succeeds: "12x", "-1", "" and a number
// past the type's range all return false.
bool Unsigned(std::string_view s, std::uint64_t& value) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

// Same whole-string rule as Unsigned, but a leading minus is accepted, so callers can tell a
// negative count from text that is no number.
bool Signed(std::string_view s, std::int64_t& value) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

// ---- PLY -----------------------------------------------------------------------------------

struct PlyProperty {
  // A list property stores a count of countSize bytes followed by that many values of size bytes
  // each; a scalar has only size.
  bool list = false;
  int countSize = 0, size = 0;  // bytes of the list's count and of each value (or the scalar)
  // A signed count with its top bit set is read as negative and refused.
  bool countSigned = false;
};

// count is the number the header claims, not yet checked against the bytes that follow.
struct PlyElement {
  std::string name;
  std::uint64_t count = 0;
  std::vector<PlyProperty> properties;
};

// Returns the byte size of a PLY scalar type name, or 0 for a name not in the table, which callers
// treat as an unknown type; isSigned is written only on a match and only when a pointer is given.
int PlyTypeSize(std::string_view t, bool* isSigned = nullptr) {
  struct Type {
    const char* name;
    int size;
    bool isSigned;
  };
  static const Type kTypes[] = {
      {"char", 1, true},  {"int8", 1, true},    {"uchar", 1, false},  {"uint8", 1, false},
      {"short", 2, true}, {"int16", 2, true},   {"ushort", 2, false}, {"uint16", 2, false},
      {"int", 4, true},   {"int32", 4, true},   {"uint", 4, false},   {"uint32", 4, false},
      {"float", 4, true}, {"float32", 4, true}, {"double", 8, true},  {"float64", 8, true},
  };
  for (const Type& type : kTypes) {
    if (t == type.name) {
      if (isSigned) *isSigned = type.isSigned;
      return type.size;
    }
  }
  return 0;
}

// Messages name vertex and face plainly and quote any other element name, so "edge" becomes
// "\"edge\" element".
std::string ElementWord(const std::string& element) {
  if (element == "vertex") return "vertex";
  if (element == "face") return "face";
  return "\"" + element + "\" element";
}

// Plural for messages: PlyCountWord("vertex", 2) is "vertices" and PlyCountWord("edge", 2) is
// "\"edge\" elements".
std::string PlyCountWord(const std::string& element, std::uint64_t n) {
  if (element == "vertex") return n == 1 ? "vertex" : "vertices";
  return ElementWord(element) + (n == 1 ? "" : "s");
}

// Parses the header into elements and their property sizes and checks declared counts against the
// limits. It then walks the ascii lines or binary bytes far enough to prove each declared element
// is present, reading nothing but list counts.
void CheckPly(const std::string& name, std::string_view text) {
  // Header lines are read only while the read position is under 1 MiB; a header still open past
  // that ends the loop and is refused as never ending.
  constexpr std::size_t kMaxHeader = 1u << 20;
  Lines lines(text, 0);
  std::string_view line;
  if (!lines.Next(line) || line != "ply")
    Refuse(name, "not a PLY file: it does not start with ply");
  enum { kAscii, kLittle, kBig, kNone } format = kNone;
  std::vector<PlyElement> elements;
  bool ended = false;
  while (lines.pos() < kMaxHeader && lines.Next(line)) {
    const auto t = Tokens(line);
    // Blank lines, comment lines and obj_info lines carry nothing the walk needs.
    if (t.empty() || t[0] == "comment" || t[0] == "obj_info") continue;
    if (t[0] == "end_header") {
      ended = true;
      break;
    }
    if (t[0] == "format" && t.size() >= 2) {
      format = t[1] == "ascii"                  ? kAscii
               : t[1] == "binary_little_endian" ? kLittle
               : t[1] == "binary_big_endian"    ? kBig
                                                : kNone;
      // A later format line replaces an earlier one; any name other than the three is refused at
      // once.
      if (format == kNone) Refuse(name, "PLY format \"" + std::string(t[1]) + "\" is not known");
    } else if (t[0] == "element" && t.size() >= 3) {
      PlyElement e;
      // The name is cut to 40 bytes because it appears in messages.
      e.name = std::string(t[1]).substr(0, 40);
      if (!Unsigned(t[2], e.count)) Refuse(name, "PLY element " + e.name + " has no count");
      elements.push_back(std::move(e));
    } else if (t[0] == "property" && !elements.empty()) {
      PlyProperty p;
      // "property list <count type> <value type> <name>" needs five tokens. A shorter list line is
      // read as a scalar whose type is "list", which has size 0 and is refused.
      if (t.size() >= 5 && t[1] == "list") {
        p.list = true;
        p.countSize = PlyTypeSize(t[2], &p.countSigned);
        p.size = PlyTypeSize(t[3]);
      } else if (t.size() >= 3) {
        p.size = PlyTypeSize(t[1]);
      }
      if (p.size == 0 || (p.list && p.countSize == 0)) {
        Refuse(name, "PLY header: a property of unknown type: " + std::string(line.substr(0, 60)));
      }
      elements.back().properties.push_back(p);
    } else {
      Refuse(name, "PLY header: a line it does not know: " + std::string(line.substr(0, 60)));
    }
  }
  if (!ended) Refuse(name, "PLY header does not end (no end_header line)");
  if (format == kNone) Refuse(name, "PLY header has no format line");
  for (const PlyElement& e : elements) {
    // Only the vertex and face elements have limits; -1 marks any other element as unlimited here,
    // though the walk below still checks it against the file's size.
    const long limit = e.name == "vertex" ? kMaxModelPoints
                       : e.name == "face" ? kMaxModelFaces
                                          : -1;
    if (limit >= 0 && e.count > static_cast<std::uint64_t>(limit)) {
      Refuse(name, "declares " + std::to_string(e.count) + " " + PlyCountWord(e.name, e.count) +
                       ", the limit is " + std::to_string(limit));
    }
  }

  // pos is the first byte after the end_header line, where the body begins in both ascii and
  // binary files.
  std::size_t pos = lines.pos();
  const std::size_t size = text.size();
  if (format == kAscii) {
    // One element a line, values separated by spaces; a list's count says how many follow.
    Lines body(text, pos);
    for (const PlyElement& e : elements) {
      // Each value takes at least two bytes (itself and a separator).
      std::uint64_t minValues = 0;
      // One value per property counts toward the minimum, so a list contributes one value here.
      for (const PlyProperty& p : e.properties) minValues += p.list ? 1 : 1;
      // Every value needs a byte and a separator, so an element of k values needs 2k bytes. With
      // 1000 bytes left and 3 values, room is 166, and a claim of 200 is refused before any line
      // is read.
      const std::uint64_t room =
          minValues == 0 ? e.count : (size - std::min(size, body.pos())) / (2 * minValues);
      if (e.count > room) Refuse(name, Declares(e.count, PlyCountWord(e.name, e.count), room));
      for (std::uint64_t i = 0; i < e.count; ++i) {
        std::string_view l;
        std::vector<std::string_view> values;
        // Blank lines between elements are skipped; when the lines run out, i elements have been
        // found and appear in the message.
        do {
          if (!body.Next(l)) Refuse(name, Declares(e.count, PlyCountWord(e.name, e.count), i));
          values = Tokens(l);
        } while (values.empty());
        std::size_t at = 0;
        for (const PlyProperty& p : e.properties) {
          if (at >= values.size()) {
            Refuse(name, ElementWord(e.name) + " " + std::to_string(i) + " has too few values");
          }
          // A scalar consumes one value; for a list, n is replaced by the parsed count.
          std::int64_t n = 1;
          if (p.list && (!Signed(values[at], n) || n < 0)) {
            Refuse(name, ElementWord(e.name) + " " + std::to_string(i) + ": a list count \"" +
                             std::string(values[at].substr(0, 20)) + "\" is not a count");
          }
          if (p.list && n == 0 && e.name == "face") {
            Refuse(name, "face " + std::to_string(i) + " has no corners");
          }
          // A list takes its count plus n values: for "3 0 1 2" with one list property, at becomes
          // 4.
          at += p.list ? 1 + static_cast<std::size_t>(n) : 1;
        }
        // A list's values can run past the line's end without tripping the check at the loop's
        // top, so the total is checked once all properties are counted: "3 0 1" gives at 4 against
        // 3 values.
        if (at > values.size()) {
          Refuse(name, ElementWord(e.name) + " " + std::to_string(i) + " has too few values");
        }
      }
    }
    return;
  }
  const bool big = format == kBig;
  // Reads the list count at pos, which must still point at the count; the loop below checks that
  // countSize bytes remain before calling.
  auto readCount = [&](const PlyProperty& p) -> std::int64_t {
    std::uint64_t v = 0;
    for (int b = 0; b < p.countSize; ++b) {
      const auto byte = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(b)]);
      // Big-endian puts the first byte highest: a 2-byte count 01 02 is 258 big-endian and 513
      // little-endian.
      const int shift = big ? 8 * (p.countSize - 1 - b) : 8 * b;
      v |= static_cast<std::uint64_t>(byte) << shift;
    }
    // -1 stands for any negative signed count, and the caller refuses it.
    if (p.countSigned && (v >> (8 * p.countSize - 1)) & 1) return -1;
    return static_cast<std::int64_t>(v);
  };
  for (const PlyElement& e : elements) {
    std::uint64_t minSize = 0;
    bool fixed = true;
    for (const PlyProperty& p : e.properties) {
      // The fewest bytes an element can take: every scalar in full, plus each list's count with no
      // values.
      minSize += static_cast<std::uint64_t>(p.list ? p.countSize : p.size);
      fixed = fixed && !p.list;
    }
    // An element with no properties takes no bytes, so its room is its own count and it always
    // passes.
    const std::uint64_t room = minSize == 0 ? e.count : (size - pos) / minSize;
    if (e.count > room) Refuse(name, Declares(e.count, PlyCountWord(e.name, e.count), room));
    // With no lists every element has the same size, so the room check above already proves the
    // bytes are there and the whole run is skipped at once.
    if (fixed) {
      pos += static_cast<std::size_t>(e.count * minSize);
      continue;
    }
    for (std::uint64_t i = 0; i < e.count; ++i) {
      for (const PlyProperty& p : e.properties) {
        const std::size_t head = static_cast<std::size_t>(p.list ? p.countSize : p.size);
        // Each property's fixed part must fit in what is left; i is how many elements were
        // complete when the bytes ran out.
        if (size - pos < head) Refuse(name, Declares(e.count, PlyCountWord(e.name, e.count), i));
        if (!p.list) {
          pos += head;
          continue;
        }
        const std::int64_t n = readCount(p);
        if (n < 0) {
          Refuse(name, ElementWord(e.name) + " " + std::to_string(i) + ": a negative list count");
        }
        if (n == 0 && e.name == "face")
          Refuse(name, "face " + std::to_string(i) + " has no corners");
        // The count is passed before its values are measured, so pos then points at the first
        // value.
        pos += head;
        const std::uint64_t bytes =
            static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(p.size);
        // The list's values must fit too: a face count of 3 with 4-byte indices needs 12 bytes
        // after the count.
        if (bytes > size - pos) Refuse(name, Declares(e.count, PlyCountWord(e.name, e.count), i));
        pos += static_cast<std::size_t>(bytes);
      }
    }
  }
}

// ---- OFF -----------------------------------------------------------------------------------

void CheckOff(const std::string& name, std::string_view text) {
  Lines lines(text, 0);
  std::string_view line;
  // The next line with something on it, comments (#) left out.
  auto next = [&](std::vector<std::string_view>& tokens) {
    while (lines.Next(line)) {
      // Text after # is dropped before splitting, so "3 0 1 2 # tri" gives four tokens.
      tokens = Tokens(line.substr(0, line.find('#')));
      if (!tokens.empty()) return true;
    }
    return false;
  };
  std::vector<std::string_view> t;
  if (!next(t)) Refuse(name, "not an OFF file: it is empty");
  // The head only has to end in "off" in any case, so COFF or NOFF pass, while "OF" is too short.
  const std::string head = Lower(std::string(t[0]));
  if (head.size() < 3 || head.substr(head.size() - 3) != "off") {
    Refuse(name, "not an OFF file: it does not start with OFF");
  }
  // Only the token right after the head is checked for the word binary.
  if (t.size() > 1 && Lower(std::string(t[1])) == "binary") Refuse(name, "binary OFF is not read");
  // Counts may follow the head on its own line, as in "OFF 8 6 12"; otherwise they come from the
  // next line with content.
  std::vector<std::string_view> counts(t.begin() + 1, t.end());
  if (counts.size() < 2 && !next(counts)) Refuse(name, "OFF file without its counts");
  std::uint64_t nv = 0, nf = 0;
  // Only the vertex and face counts are read; any third count is not looked at.
  if (counts.size() < 2 || !Unsigned(counts[0], nv) || !Unsigned(counts[1], nf)) {
    Refuse(name, "OFF counts are not two whole numbers");
  }
  if (nv > static_cast<std::uint64_t>(kMaxModelPoints)) {
    Refuse(name, "declares " + std::to_string(nv) + " vertices, the limit is " +
                     std::to_string(kMaxModelPoints));
  }
  if (nf > static_cast<std::uint64_t>(kMaxModelFaces)) {
    Refuse(name, "declares " + std::to_string(nf) + " faces, the limit is " +
                     std::to_string(kMaxModelFaces));
  }
  // A vertex line takes at least 6 bytes ("0 0 0\n"), a face line 4 ("1 0\n").
  const std::uint64_t left = text.size() - lines.pos();
  auto noRoom = [&](std::uint64_t room) {
    Refuse(name, "declares " + std::to_string(nv) + " vertices, the file has room for " +
                     std::to_string(room));
  };
  // Each vertex line needs at least 6 bytes, so 600 bytes after the counts have room for 100
  // vertices, and a claim of 101 is refused before any vertex line is read.
  if (nv > left / 6) noRoom(left / 6);
  for (std::uint64_t i = 0; i < nv; ++i) {
    // i is how many vertex lines were found before the text ran out.
    if (!next(t)) noRoom(i);
    // Tokens beyond the third, such as colours, are allowed.
    if (t.size() < 3) Refuse(name, "vertex " + std::to_string(i) + " has fewer than 3 coordinates");
  }
  for (std::uint64_t i = 0; i < nf; ++i) {
    if (!next(t)) Refuse(name, Declares(nf, nf == 1 ? "face" : "faces", i));
    std::uint64_t k = 0;
    // A face line gives its corner count first and then the corners, so "3 0 1 2" needs k + 1 = 4
    // tokens; tokens after the corners are allowed.
    if (!Unsigned(t[0], k) || k + 1 > t.size()) {
      Refuse(name, "face " + std::to_string(i) + " has fewer corners than its count");
    }
    // The model library cannot take a face of no corners.
    if (k == 0) Refuse(name, "face " + std::to_string(i) + " has no corners");
    // Each corner must be a whole number naming a declared vertex: with 8 vertices, index 8 is
    // already out.
    for (std::uint64_t c = 1; c <= k; ++c) {
      std::uint64_t index = 0;
      if (!Unsigned(t[c], index) || index >= nv) {
        Refuse(name, "face " + std::to_string(i) + " uses vertex " +
                         std::string(t[c].substr(0, 20)) + ", the file declares " +
                         std::to_string(nv));
      }
    }
  }
}

// ---- STL, OBJ ------------------------------------------------------------------------------

std::uint32_t Le32(std::string_view s, std::size_t at) {
  // Reads four bytes as a little-endian value, starting from the highest byte: 01 00 00 00 gives
  // 1.
  std::uint32_t v = 0;
  for (int b = 3; b >= 0; --b)
    v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(b)]);
  return v;
}

// Overlapping matches are counted too, because the search resumes one byte after each match.
std::uint64_t CountOf(std::string_view text, std::string_view what) {
  std::uint64_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// A binary STL has an 80-byte header, a 4-byte triangle count and 50 bytes per triangle, while an
// ascii one starts with solid. Binary files may start with solid as well, so the file's size
// decides.
void CheckStl(const std::string& name, std::string_view text) {
  const std::uint64_t size = text.size();
  const bool solid = Lower(std::string(text.substr(0, 5))) == "solid";
  if (size >= 84) {
    const std::uint64_t count = Le32(text, 80);
    // A binary file's size is exactly 84 + 50 x count, e.g. 184 bytes for 2 triangles. When the
    // size fits, or the file does not start with solid, it is read as binary.
    if (84 + 50 * count == size || !solid) {
      if (count > static_cast<std::uint64_t>(kMaxModelFaces)) {
        Refuse(name, "declares " + std::to_string(count) + " triangles, the limit is " +
                         std::to_string(kMaxModelFaces));
      }
      // A binary file that falls short is refused with the triangles it could hold: 500 bytes have
      // room for 8.
      if (84 + 50 * count > size)
        Refuse(name, Declares(count, count == 1 ? "triangle" : "triangles", (size - 84) / 50));
      if (count == 0) Refuse(name, "holds no triangles");
      return;
    }
  } else if (!solid) {
    Refuse(name, "not an STL file: " + std::to_string(size) +
                     " bytes, shorter than a binary STL header (84)");
  }
  // Each ascii facet holds both "facet normal" and "endfacet", so half the matches is the triangle
  // count. A solid-headed file whose binary count does not fit its size also lands here.
  const std::uint64_t facets = CountOf(text, "facet") / 2;
  if (facets > static_cast<std::uint64_t>(kMaxModelFaces)) {
    Refuse(name, "holds " + std::to_string(facets) + " triangles, the limit is " +
                     std::to_string(kMaxModelFaces));
  }
}

// Counts points and faces by each line's first keyword without parsing any values, and refuses
// only totals over the limits.
void CheckObj(const std::string& name, std::string_view text) {
  std::uint64_t points = 0, faces = 0;
  Lines lines(text, 0);
  std::string_view line;
  while (lines.Next(line)) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A one-letter keyword followed by a blank: "v 1 2 3" counts a point and "f" or "l" lines
    // count faces, while "vn" and "vt" lines are not counted because their second byte is a
    // letter.
    if (i + 1 < line.size() && (line[i + 1] == ' ' || line[i + 1] == '\t')) {
      if (line[i] == 'v') ++points;
      if (line[i] == 'f' || line[i] == 'l') ++faces;
    }
  }
  if (points > static_cast<std::uint64_t>(kMaxModelPoints)) {
    Refuse(name, "holds " + std::to_string(points) + " points, the limit is " +
                     std::to_string(kMaxModelPoints));
  }
  if (faces > static_cast<std::uint64_t>(kMaxModelFaces)) {
    Refuse(name, "holds " + std::to_string(faces) + " faces and lines, the limit is " +
                     std::to_string(kMaxModelFaces));
  }
}

// ---- glTF ----------------------------------------------------------------------------------

// Arrays and objects inside each other, counted outside strings.
void CheckJsonDepth(const std::string& name, std::string_view json) {
  // Runs over the raw text before parsing, so the parser never receives nesting past the limit.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      // A backslash skips the next byte, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    // Brackets inside strings are never counted, because string bytes are handled above.
    if (c == '"') inString = true;
    if (c == '[' || c == '{') {
      // With a limit of 64, the 65th bracket open at one time is refused.
      if (++depth > kMaxJsonDepth) {
        Refuse(name, "JSON nested more than " + std::to_string(kMaxJsonDepth) + " deep");
      }
    }
    // Unbalanced closing brackets can drive depth below zero; such text is left for the parse to
    // refuse.
    if (c == ']' || c == '}') --depth;
  }
}

// Calls f(key, value) for every entry of an array (key: its index) or an object (its key).
template <typename F>
void Each(const nlohmann::json& j, F f) {
  if (j.is_array()) {
    // Array entries are keyed by their index as text, so glTF 2 indices and glTF 1 ids can share
    // one map.
    for (std::size_t i = 0; i < j.size(); ++i) f(std::to_string(i), j[i]);
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) f(it.key(), it.value());
  }
}

// Returns otherwise when key is absent, and UINT64_MAX when the value is anything but a
// non-negative integer (a negative number, a fraction, a string), so such a value fails every
// limit check.
std::uint64_t NumberOr(const nlohmann::json& j, const char* key, std::uint64_t otherwise) {
  const auto it = j.find(key);
  if (it == j.end()) return otherwise;
  if (!it->is_number_unsigned()) return UINT64_MAX;
  return it->get<std::uint64_t>();
}

// Every child must name a node, no node may contain itself, and no chain of nested nodes may be
// longer than kMaxNodeDepth.
void CheckNodes(const std::string& name, const nlohmann::json& doc) {
  const auto nodesIt = doc.find("nodes");
  if (nodesIt == doc.end()) return;
  const nlohmann::json& nodes = *nodesIt;
  // Node keys (indices for glTF 2, ids for glTF 1) to their children's keys.
  std::vector<std::string> keys;
  std::vector<std::vector<std::size_t>> children;
  std::map<std::string, std::size_t> number;
  // The first pass numbers the nodes in iteration order, so children can be stored by position.
  Each(nodes, [&](const std::string& key, const nlohmann::json&) {
    number.emplace(key, keys.size());
    keys.push_back(key);
  });
  children.resize(keys.size());
  std::size_t at = 0;
  Each(nodes, [&](const std::string& key, const nlohmann::json& node) {
    // at advances before the early returns, so it stays equal to the number the first pass gave
    // this node.
    const std::size_t self = at++;
    if (!node.is_object()) return;
    const auto c = node.find("children");
    if (c == node.end()) return;
    Each(*c, [&](const std::string&, const nlohmann::json& child) {
      // A child is an index in glTF 2 and an id string in glTF 1; anything else becomes "?", which
      // is refused unless a node has that key.
      const std::string childKey = child.is_number_unsigned()
                                       ? std::to_string(child.get<std::uint64_t>())
                                   : child.is_string() ? child.get<std::string>()
                                                       : std::string("?");
      const auto found = number.find(childKey);
      if (found == number.end()) {
        Refuse(name, "node " + key + " names child " + childKey.substr(0, 40) +
                         ", which is not a node of the model");
      }
      children[self].push_back(found->second);
    });
  });
  // Depth first without recursion: 0 not seen, 1 on the path, 2 done (depth known).
  std::vector<int> state(keys.size(), 0), depth(keys.size(), 1);
  // Each unseen node starts a walk; a node reached from an earlier root is already done and keeps
  // its depth.
  for (std::size_t root = 0; root < keys.size(); ++root) {
    if (state[root]) continue;
    std::vector<std::pair<std::size_t, std::size_t>> stack{{root, 0}};
    state[root] = 1;
    while (!stack.empty()) {
      // The reference into stack is not used after push_back below, which may move the stack's
      // storage; continue takes it again.
      auto& [node, next] = stack.back();
      if (next < children[node].size()) {
        const std::size_t child = children[node][next++];
        // A child still on the path is one of this node's ancestors, so that node contains itself.
        if (state[child] == 1) Refuse(name, "node " + keys[child] + " is inside itself");
        if (state[child] == 0) {
          // The path already holds 64 nodes, so adding one more would make a chain of 65.
          if (stack.size() >= static_cast<std::size_t>(kMaxNodeDepth)) {
            Refuse(name, "nodes nested more than " + std::to_string(kMaxNodeDepth) + " deep");
          }
          state[child] = 1;
          stack.push_back({child, 0});
        } else if (stack.size() + static_cast<std::size_t>(depth[child]) >
                   static_cast<std::size_t>(kMaxNodeDepth)) {
          Refuse(name, "nodes nested more than " + std::to_string(kMaxNodeDepth) + " deep");
        }
        continue;
      }
      // Once all children are done, a node's depth is one more than its deepest child's, and 1 for
      // a leaf.
      int d = 1;
      for (std::size_t child : children[node]) d = std::max(d, depth[child] + 1);
      depth[node] = d;
      state[node] = 2;
      stack.pop_back();
    }
  }
}

// Checks that the text is UTF-8 and not nested too deep before parsing it. It then checks every
// buffer, image and shader uri, buffer sizes, accessor counts and the node tree.
void CheckGltfJson(const std::string& name, std::string_view json) {
  const std::string text(json);
  if (const long bad = FirstBadUtf8Byte(text); bad >= 0) {
    Refuse(name, "not a glTF: its JSON is not UTF-8 text (byte " + std::to_string(bad) + ")");
  }
  CheckJsonDepth(name, json);
  // With exceptions off, a parse error yields a discarded value instead of a throw, and the next
  // line refuses it.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) Refuse(name, "not a glTF: its JSON does not parse");
  for (const char* kind : {"buffers", "images", "shaders"}) {
    const auto list = doc.find(kind);
    if (list == doc.end()) continue;
    Each(*list, [&](const std::string&, const nlohmann::json& item) {
      if (!item.is_object()) return;
      const auto uri = item.find("uri");
      if (uri == item.end()) return;
      if (!uri->is_string()) Refuse(name, std::string(kind) + ": a uri that is not a string");
      // Only the refusal matters here; the decoded path is not used.
      LocalUriPath(name, uri->get<std::string>());
      // A missing byteLength counts as 0, and one that is no whole number counts as UINT64_MAX and
      // is refused.
      if (std::string(kind) == "buffers" && NumberOr(item, "byteLength", 0) > kMaxModelBytes) {
        Refuse(name, "a buffer of more than " + std::to_string(kMaxModelBytes) + " bytes");
      }
    });
  }
  if (const auto accessors = doc.find("accessors"); accessors != doc.end()) {
    Each(*accessors, [&](const std::string& key, const nlohmann::json& a) {
      if (!a.is_object()) return;
      const std::uint64_t count = NumberOr(a, "count", 0);
      // Allows three items per face, 600000 with the header's limits; a count that is no whole
      // number arrives as UINT64_MAX and is refused.
      if (count > 3 * static_cast<std::uint64_t>(kMaxModelFaces)) {
        Refuse(name, "accessor " + key + " declares " +
                         (count == UINT64_MAX ? std::string("a count that is no count")
                                              : std::to_string(count) + " items") +
                         ", the limit is " + std::to_string(3 * kMaxModelFaces));
      }
    });
  }
  CheckNodes(name, doc);
}

// A 12-byte header of magic, version and total length comes first. After it follow either a
// version 1 content block or version 2 chunks, the first of which must be JSON; only the JSON is
// checked.
void CheckGlb(const std::string& name, std::string_view bytes) {
  const std::uint64_t size = bytes.size();
  if (size < 12 || bytes.substr(0, 4) != "glTF") Refuse(name, "not a GLB file: no glTF header");
  const std::uint32_t version = Le32(bytes, 4), length = Le32(bytes, 8);
  // Every later bound uses length, so it must not exceed the bytes present.
  if (length > size) {
    Refuse(name,
           "declares " + std::to_string(length) + " bytes, the file has " + std::to_string(size));
  }
  if (version == 1) {
    // Version 1 has a 20-byte header: the 12 bytes above, then the content length and the content
    // format.
    if (length < 20) Refuse(name, "GLB header declares a length shorter than the header");
    const std::uint32_t content = Le32(bytes, 12);
    // length is at least 20 here, so length - 20 cannot wrap.
    if (content > length - 20) {
      Refuse(name, "declares a JSON part of " + std::to_string(content) +
                       " bytes, the file has room for " + std::to_string(length - 20));
    }
    CheckGltfJson(name, bytes.substr(20, content));
    return;
  }
  if (version != 2) Refuse(name, "GLB version " + std::to_string(version) + " is not read");
  std::uint64_t pos = 12;
  bool json = false;
  while (pos < length) {
    // Each chunk starts with 8 bytes, its length and a four-byte type, and fewer remaining bytes
    // cannot hold them.
    if (length - pos < 8) Refuse(name, "GLB chunk header cut short at byte " + std::to_string(pos));
    const std::uint32_t chunk = Le32(bytes, pos);
    const std::string_view type = bytes.substr(pos + 4, 4);
    pos += 8;
    // pos has passed the chunk header, so the chunk's data must fit in what remains of length.
    if (chunk > length - pos) {
      Refuse(name, "declares a chunk of " + std::to_string(chunk) +
                       " bytes, the file has room for " + std::to_string(length - pos));
    }
    if (!json) {
      if (type != "JSON") Refuse(name, "GLB does not start with its JSON chunk");
      CheckGltfJson(name, bytes.substr(pos, chunk));
      json = true;
    }
    // Chunks after the JSON, such as a binary buffer, are skipped without being read.
    pos += chunk;
  }
  if (!json) Refuse(name, "GLB without its JSON chunk");
}

}  // namespace

// The extension decides the format and is compared in lower case, so "model.OBJ" reads as OBJ; a
// name with no extension or any other one is refused.
ModelFormat FormatOfName(const std::string& name) {
  const std::string ext = Lower(std::filesystem::path(name).extension().string());
  if (ext == ".obj") return ModelFormat::kObj;
  if (ext == ".stl") return ModelFormat::kStl;
  if (ext == ".ply") return ModelFormat::kPly;
  if (ext == ".off") return ModelFormat::kOff;
  if (ext == ".gltf") return ModelFormat::kGltf;
  if (ext == ".glb") return ModelFormat::kGlb;
  throw ToolError(kExitUnreadable,
                  name +
                      ": not a model ostra reads (the name ends in .obj, .stl, .ply, .off, "
                      ".gltf or .glb)");
}

std::string ReadModelBytes(const std::string& path) {
  // The unique_ptr closes the file on every exit, including the throws from the refusals.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(rt::OpenRegularFile(path), &std::fclose);
  if (!f) {
    // errno is saved at once, so the calls that build the message cannot change it.
    const int e = errno;
    if (e == ENOENT) Refuse(path, "no such file");
    if (e == EISDIR) Refuse(path, "is a directory, not a model");
    if (e == rt::NotRegularFileError())
      Refuse(path, "not a regular file (a pipe, a device or a link to one)");
    Refuse(path, std::string("cannot open: ") + std::strerror(e));
  }
  struct stat st;
  if (::fstat(::fileno(f.get()), &st) != 0)
    Refuse(path, std::string("cannot read: ") + std::strerror(errno));
  // The size from fstat is checked before any buffer is made, so an oversized file is refused
  // without being read.
  if (static_cast<std::uint64_t>(st.st_size) > kMaxModelBytes) {
    Refuse(path, std::to_string(st.st_size) + " bytes, the limit for a model file is " +
                     std::to_string(kMaxModelBytes));
  }
  // The buffer is sized once from fstat, so a file that grew since then is read only up to that
  // size.
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f.get());
  if (std::ferror(f.get())) Refuse(path, std::string("cannot read: ") + std::strerror(errno));
  bytes.resize(got);  // a file that shrank while read is read as it was
  return bytes;
}

// Picks the format's check; each check throws ToolError on refusal and returns normally otherwise.
void CheckModelBytes(const std::string& name, ModelFormat format, const std::string& bytes) {
  switch (format) {
    case ModelFormat::kObj:
      return CheckObj(name, bytes);
    case ModelFormat::kStl:
      return CheckStl(name, bytes);
    case ModelFormat::kPly:
      return CheckPly(name, bytes);
    case ModelFormat::kOff:
      return CheckOff(name, bytes);
    case ModelFormat::kGltf:
      return CheckGltfJson(name, bytes);
    case ModelFormat::kGlb:
      return CheckGlb(name, bytes);
  }
}

std::string LocalUriPath(const std::string& name, const std::string& uri) {
  // A data: uri carries its bytes inline and names no file, hence the empty result.
  if (uri.rfind("data:", 0) == 0) return "";
  const std::string shown = "uri \"" + uri.substr(0, 80) + "\"";
  std::string decoded;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    // A % followed by two hex digits becomes one byte; any other %, such as one too near the end,
    // is kept as it is.
    if (uri[i] == '%' && i + 2 < uri.size() + 0 &&
        std::isxdigit(static_cast<unsigned char>(uri[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(uri[i + 2]))) {
      // "%41" becomes 'A', and i steps past both digits.
      decoded += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += uri[i];
    }
  }
  // An embedded NUL would cut the name short wherever it is used as a C string, so it is refused
  // along with an empty name.
  if (decoded.empty() || decoded.find('\0') != std::string::npos) {
    Refuse(name, shown + " names no file");
  }
  const std::size_t colon = decoded.find(':');
  // A colon before any slash marks a scheme such as http: or a drive such as C:. With no slash at
  // all, find_first_of returns npos, so any colon is refused.
  if (colon != std::string::npos && decoded.find_first_of("/\\") > colon) {
    Refuse(name,
           shown + " is not a file beside the model (only data: and relative names are read)");
  }
  // A leading separator of either style makes the name absolute.
  if (decoded[0] == '/' || decoded[0] == '\\') {
    Refuse(name, shown + " is an absolute name; only files in the model's folder are read");
  }
  std::size_t start = 0;
  // Segments are split at both separators, and <= lets the empty segment after a trailing
  // separator be checked too. "a/../b" is refused at its second segment, while "a..b" is one
  // segment and passes.
  while (start <= decoded.size()) {
    const std::size_t end = std::min(decoded.find_first_of("/\\", start), decoded.size());
    if (decoded.substr(start, end - start) == "..") {
      Refuse(name, shown + " leaves the model's folder; only files in it or below are read");
    }
    start = end + 1;
  }
  return decoded;
}

}  // namespace ostra
