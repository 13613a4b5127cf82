// Script lines from files and from memory: the 255-character cut, the rest of an overlong line
// skipped whatever its length and end, and the next line read whole.
#include "animator/text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOfFile(const std::string& text) {
  const std::string path = ::testing::TempDir() + "text_file_lines.m3d";
  std::ofstream(path, std::ios::binary) << text;
  std::FILE* file = zelmo::OpenTextFile(path);
  EXPECT_NE(file, nullptr);
  std::vector<std::string> lines;
  std::string line;
  while (file && zelmo::ReadTextLine(file, line)) lines.push_back(line);
  if (file) std::fclose(file);
  std::remove(path.c_str());
  return lines;
}

std::vector<std::string> LinesOfText(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (zelmo::ReadTextLine(text, pos, line)) lines.push_back(line);
  return lines;
}

TEST(TextFile, OverlongLinesAreCutAndTheRestSkippedToTheirEnd) {
  // Lengths around the cut and across the reader's 64 KiB blocks; every kind of line end.
  for (std::size_t length : {255u, 256u, 300u, 65535u, 65536u, 65537u, 200000u}) {
    for (const std::string end : {"\n", "\r\n", "\r", ""}) {
      std::string first;
      for (std::size_t i = 0; i < length; ++i) first.push_back(static_cast<char>('a' + i % 26));
      const std::string text = first + end + (end.empty() ? "" : "next\nlast");
      std::vector<std::string> expected{first.substr(0, zelmo::kMaxLineLength)};
      if (!end.empty()) expected.insert(expected.end(), {"next", "last"});
      EXPECT_EQ(LinesOfFile(text), expected) << length << " " << end.size();
      EXPECT_EQ(LinesOfText(text), expected) << length << " " << end.size();
    }
  }
}

}  // namespace
