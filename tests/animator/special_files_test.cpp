// Files that are not regular files (a FIFO nobody writes to, a link to an endless device) named
// as script, option file or object file: refused at once like a file that cannot be opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/runtime/regular_file.h"
#include "tests/animator/zelmo_run.h"

namespace {

const std::string kUsageStart = "\n       Zelmo V3.0";

// Makes `name` in the scratch folder a FIFO or a link to /dev/zero.
void MakeSpecial(const ScratchDir& dir, const std::string& kind, const std::string& name) {
  const std::filesystem::path path = dir.path() / name;
  if (kind == "fifo") {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  } else {
    std::filesystem::create_symlink("/dev/zero", path);
  }
}

TEST(SpecialFiles, RefusedAsScriptOptionFileAndObjectFile) {
  const int n = rt::NotRegularFileError();
  for (const std::string kind : {"fifo", "zero"}) {
    SCOPED_TRACE(kind);
    {
      ScratchDir dir;
      MakeSpecial(dir, kind, "s.m3d");
      ZelmoRun r = RunZelmoWith({"s"});
      EXPECT_EQ(r.code, 8);
      EXPECT_EQ(r.err, "Zelmo error - Input file s.m3d open error : " + std::to_string(n) + "\n");
    }
    {
      ScratchDir dir;
      dir.Write("s.m3d", "");
      MakeSpecial(dir, kind, "o.opt");
      ZelmoRun r = RunZelmoWith({"@o.opt", "s"});
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.out.substr(0, kUsageStart.size()), kUsageStart);
      EXPECT_EQ(r.err, "");
    }
    for (const std::string command : {"l box", "L box"}) {
      ScratchDir dir;
      const std::string file = command[0] == 'l' ? "box.3d2" : "box.3ds";
      MakeSpecial(dir, kind, file);
      ZelmoRun r = RunScriptText("\nE1 " + command + "\n");
      EXPECT_EQ(r.code, 100);
      EXPECT_EQ(r.err, "\nZelmo error detected in line 2\n Message Received - Can not load " +
                           file + "\n");
    }
  }
}

}  // namespace
