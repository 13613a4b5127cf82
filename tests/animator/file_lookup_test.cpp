// Where script and object files are found: as written, with the default extension, ignoring case,
// beside the script; and the "/" argument that names a script.
#include <gtest/gtest.h>

#include <filesystem>

#include "animator/file_lookup.h"
#include "tests/animator/objects_fixture.h"

namespace {

using zelmo::FindFile;

TEST(FileLookup, AsWrittenFirstThenTheDefaultExtensionThenTheOneMatchIgnoringCase) {
  struct Case {
    std::vector<std::string> files;
    std::string name, extension;
    std::optional<std::string> found;
  };
  // The name as written wins, then the name with the default extension, then a match ignoring
  // case. That last step works only when exactly one file matches: "Box.3d2" beside both box.3d2
  // and BOX.3D2 finds nothing. The folder part is not matched ignoring case ("d/BOX.3d2" against
  // D/), and a folder named box.3d2 does not count as the file.
  const Case cases[] = {
      {{"box.3d2"}, "BOX.3d2", "3d2", "box.3d2"},
      {{"demo.m3d"}, "DEMO.m3d", "m3d", "demo.m3d"},
      {{"Demo.M3D"}, "demo.m3d", "m3d", "Demo.M3D"},
      {{"box.3d2", "BOX.3D2"}, "Box.3d2", "3d2", std::nullopt},
      {{"box.3d2", "BOX.3D2"}, "BOX.3D2", "3d2", "BOX.3D2"},
      {{"d/demo.m3d"}, "./d/demo", "m3d", "./d/demo.m3d"},
      {{"d/Robot.M3D"}, "../w/d/robot", "m3d", "../w/d/Robot.M3D"},
      {{"d/demo", "d/demo.m3d"}, "./d/demo", "m3d", "./d/demo"},
      {{"D/box.3d2"}, "d/BOX.3d2", "3d2", std::nullopt},
      {{"box.3d2/x"}, "BOX.3D2", "3d2", std::nullopt},
      {{}, "box.3d2", "3d2", std::nullopt},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    // Every file sits under w, so the "../w/d/robot" case leaves w and comes back into it.
    std::filesystem::create_directory(dir.path() / "w");
    for (const auto& f : c.files) {
      std::filesystem::create_directories((dir.path() / "w" / f).parent_path());
      dir.Write("w/" + f, "");
    }
    // FindFile works from the current directory, so each case runs inside w and then moves back
    // out before the next case builds its folder.
    std::filesystem::current_path(dir.path() / "w");
    EXPECT_EQ(FindFile(c.name, c.extension), c.found) << c.name;
    std::filesystem::current_path(dir.path());
  }
}

TEST(FileLookup, ScriptsAndObjectsFoundAsTheirOldNamesSay) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "show" / "sub");
  std::string stick = Records({2, 0, 0, 0, 0, 0, 100, 1, 1, 2});
  dir.Write("show/stick.3d2", stick);
  // STICK is written in upper case, so finding the object beside the script must ignore case.
  dir.Write("show/demo.m3d", "E1 l STICK P\n");
  dir.Write("show/sub/twice.m3d", "E1 l stick P\n");
  // Two scripts that differ only in case make "TWICE" ambiguous. The open fails with error 2, and
  // the report names the file with .m3d added.
  dir.Write("show/sub/Twice.M3D", "E1 l stick P\n");
  const std::string absolute = (dir.path() / "show" / "demo").string();
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  };
  const Case cases[] = {
      {{"show/DEMO"}, 0, ""},  // the script ignoring case, its object beside it ignoring case
      {{absolute}, 0, ""},
      {{absolute + ".m3d"}, 0, ""},
      {{"./show/demo"}, 0, ""},
      {{"show/sub/TWICE"}, 8, "Zelmo error - Input file show/sub/TWICE.m3d open error : 2\n"},
      {{"/no/such/script"}, 1, "Zelmo .M3D Animator Program parameter error\n\n"},
  };
  for (const auto& c : cases) {
    ZelmoRun r = RunZelmoWith(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
    if (c.code == 0) {
      EXPECT_EQ(Lines(r), (std::vector<std::string>{kStick})) << c.args[0];
    }
  }
  dir.Write("show/sub/lone.m3d", "E1 l stick P\n");
  ZelmoRun r = RunZelmoWith({"show/sub/lone"});  // an object neither here nor beside the script
  EXPECT_EQ(r.code, 100);
  EXPECT_EQ(r.err, ErrorReport(1, "Can not load stick.3d2"));
}

}  // namespace
