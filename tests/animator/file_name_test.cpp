// File names: the default extension of scripts and objects.
#include <gtest/gtest.h>

#include "animator/file_name.h"

namespace {

TEST(AddDefaultExtension, OnlyNamesWithoutADot) {
  struct Case {
    const char *in, *ext, *out;
  };
  // Any dot leaves the name as it is, even a dot in a folder part such as "dir.d/box". An empty
  // name still gets the extension.
  const Case cases[] = {
      {"BOX", "3ds", "BOX.3ds"},
      {"BOX.DAT", "3d2", "BOX.DAT"},
      {"..\\OBJ\\BOX", "3d2", "..\\OBJ\\BOX"},
      {"dir.d/box", "3d2", "dir.d/box"},
      {"", "m3d", ".m3d"},
  };
  for (const auto& c : cases) {
    std::string name = c.in;
    zelmo::AddDefaultExtension(name, c.ext);
    EXPECT_EQ(name, c.out);
  }
  // 254 characters plus ".3d2" would give 258, so the result stops at 255 and keeps only the dot.
  std::string longName(254, 'a');
  zelmo::AddDefaultExtension(longName, "3d2");
  EXPECT_EQ(longName.size(), 255u);
  EXPECT_EQ(longName.substr(250), "aaaa.");
}

}  // namespace
