// The coder's ways with kept pixels (those that may be written transparent or in their own colour):
// decoded back, every other pixel is exactly itself, and a kept pixel is one of its two values;
// by runs, each run of kept pixels is written one way, in its colour only when all of it is one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ostra/lzw_codes.h"
#include "tests/support/case_name.h"

namespace {

using ostra::LzwCodes;

constexpr int kMinCodeSize = 4;
constexpr std::uint8_t kClear = 9;  // the value kept pixels stand as

// GIF's LZW decoding of one image's packed codes.
std::vector<int> Decode(const std::vector<std::uint8_t>& bytes) {
  const int clear = 1 << kMinCodeSize;
  std::vector<std::vector<int>> table;
  auto reset = [&] {
    table.clear();
    for (int v = 0; v < clear + 2; ++v) table.push_back({v});
  };
  reset();
  int width = kMinCodeSize + 1;
  std::size_t bit = 0;
  std::vector<int> out, previous;
  for (;;) {
    if (bit + static_cast<std::size_t>(width) > bytes.size() * 8) break;
    int code = 0;
    for (int k = 0; k < width; ++k, ++bit) code |= ((bytes[bit / 8] >> (bit % 8)) & 1) << k;
    if (code == clear) {
      reset();
      width = kMinCodeSize + 1;
      previous.clear();
      continue;
    }
    if (code == clear + 1) break;
    std::vector<int> entry;
    if (code < static_cast<int>(table.size())) {
      entry = table[static_cast<std::size_t>(code)];
    } else {
      entry = previous;
      entry.push_back(previous.front());
    }
    if (!previous.empty() && table.size() < 4096) {
      std::vector<int> grown = previous;
      grown.push_back(entry.front());
      table.push_back(grown);
    }
    if (static_cast<int>(table.size()) == 1 << width && width < 12) ++width;
    out.insert(out.end(), entry.begin(), entry.end());
    previous = entry;
  }
  return out;
}

struct Case {
  const char* name;
  // One letter a pixel: '.' a kept background pixel, 'r' a kept pixel of colour 4, 'x' a kept pixel
  // of colour 7 (which has no other value); digits: changed pixels of that colour.
  std::string row;
  int rows;
  LzwCodes::Kept kept;
  std::string written;  // by runs, the row as written: '.' transparent, else the value
};

const Case kCases[] = {
    {"a kept run of one colour, by runs", "1....2rrrr3", 40, LzwCodes::Kept::kByRun, "10000244443"},
    {"a kept run of two colours, by runs", "1..r.2", 40, LzwCodes::Kept::kByRun, "1....2"},
    {"a kept colour with no other value, by runs", "1xxx2", 40, LzwCodes::Kept::kByRun, "1...2"},
    {"each kept pixel its own way", "1....2r.r.r3..", 60, LzwCodes::Kept::kEither, ""},
};

class KeptPixels : public ::testing::TestWithParam<Case> {};

TEST_P(KeptPixels, DecodeToThemselvesOrTransparent) {
  const Case& c = GetParam();
  std::vector<std::uint8_t> pixels, colours;
  for (int r = 0; r < c.rows; ++r) {
    for (const char ch : c.row) {
      const bool kept = ch == '.' || ch == 'r' || ch == 'x';
      const int colour = ch == '.' ? 0 : ch == 'r' ? 4 : ch == 'x' ? 7 : ch - '0';
      pixels.push_back(kept ? kClear : static_cast<std::uint8_t>(colour));
      colours.push_back(static_cast<std::uint8_t>(colour));
    }
  }
  LzwCodes::Others others = LzwCodes::NoOthers();
  for (const int v : {0, 1, 2, 3, 4})
    others[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v);
  LzwCodes lzw;
  lzw.Begin(kMinCodeSize, LzwCodes::SameRoots(), kClear, others);
  lzw.Add(pixels.data(), static_cast<int>(pixels.size()), colours.data(), c.kept);
  const std::vector<int> decoded = Decode(lzw.Finish());
  ASSERT_EQ(decoded.size(), pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != kClear) {
      EXPECT_EQ(decoded[i], pixels[i]) << i;
    } else if (c.written.empty()) {
      EXPECT_TRUE(decoded[i] == kClear || decoded[i] == others[colours[i]]) << i;
    } else {
      const char w = c.written[i % c.row.size()];
      EXPECT_EQ(decoded[i], w == '.' ? kClear : w - '0') << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, KeptPixels, ::testing::ValuesIn(kCases), CaseName<Case>);

}  // namespace
