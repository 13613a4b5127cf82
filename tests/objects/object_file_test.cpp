// Object files: the worked line byte for byte, round trips, truncated counts, and every kind
// of file the loader refuses.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "lib3d/objects/object_file.h"
#include "lib3d/objects/wire_object.h"
#include "object_test_support.h"
#include "platform/runtime/regular_file.h"

namespace {

using geo::Vec3;
using num::Real48;
using obj::Edge;
using obj::WireObject;
using objtest::Bytes;
using objtest::Records;
using objtest::TempPath;

Vec3 V(double x, double y, double z) {
  return Vec3{Real48(x), Real48(y), Real48(z)};
}

class ObjectFileTest : public objtest::ScreenTest {};

// Both ways of loading must give the same object. Projected is set first to show that loading
// clears it; the centre is the mean of the two points.
TEST_F(ObjectFileTest, WorkedLineLoadsExactlyFromItsFileAndFromItsBytes) {
  std::string path = TempPath("line.3d2");
  objtest::WriteBytes(path, objtest::LineFile());
  const Bytes bytes = objtest::LineFile();
  for (bool fromFile : {true, false}) {
    WireObject o(path, 15);
    o.Projected = true;
    ASSERT_EQ(fromFile ? o.Load() : o.LoadFromBytes(bytes), obj::kIoOk);
    ASSERT_EQ(o.PointCount(), 2);
    ASSERT_EQ(o.EdgeCount(), 1);
    EXPECT_EQ(o.Points().At(1), V(0, 0, 0));
    EXPECT_EQ(o.Points().At(2), V(10, -10, 0.5));
    EXPECT_EQ(o.Edges().At(1), (Edge{1, 2}));
    EXPECT_EQ(o.Centre, V(5, -5, 0.25));
    EXPECT_FALSE(o.Projected);
  }
}

TEST_F(ObjectFileTest, SavedLineIsTheSameSixtyBytes) {
  std::string in = TempPath("line_in.3d2"), out = TempPath("line_out.3d2");
  objtest::WriteBytes(in, objtest::LineFile());
  WireObject o(in, 15);
  ASSERT_EQ(o.Load(), obj::kIoOk);
  // Moves and rotations change only the placement, so Save must write the same model bytes.
  o.MoveBy(3, 4, 5);  // placement is not stored
  o.RotateAboutAxis(obj::Axis::Z, Real48(30));
  o.Name = out;
  ASSERT_EQ(o.Save(), obj::kIoOk);
  EXPECT_EQ(objtest::ReadBytes(out), objtest::LineFile());
}

TEST_F(ObjectFileTest, ThreePointsTwoEdgesRoundTripInNinetyBytes) {
  std::string path = TempPath("tri.3d2");
  WireObject o(path, 15);
  ASSERT_TRUE(o.AddPoint(V(1.5, -2, 1e6)));
  ASSERT_TRUE(o.AddPoint(V(0, 0.1, -3)));
  ASSERT_TRUE(o.AddPoint(V(-7, 8, 9)));
  ASSERT_TRUE(o.AddEdge(3, 1));
  ASSERT_TRUE(o.AddEdge(2, 2));
  ASSERT_EQ(o.Save(), obj::kIoOk);
  // 90 bytes are 15 records: a point count, nine coordinates, an edge count and four edge ends.
  EXPECT_EQ(objtest::ReadBytes(path).size(), 90u);

  WireObject back(path, 15);
  ASSERT_EQ(back.Load(), obj::kIoOk);
  ASSERT_EQ(back.PointCount(), 3);
  ASSERT_EQ(back.EdgeCount(), 2);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(back.Points().At(i), o.Points().At(i)) << i;
  // Edges are stored as given, whether reversed (3, 1) or with equal ends (2, 2).
  EXPECT_EQ(back.Edges().At(1), (Edge{3, 1}));
  EXPECT_EQ(back.Edges().At(2), (Edge{2, 2}));
}

TEST_F(ObjectFileTest, CountsAndPointNumbersAreTruncated) {
  // 2.9 points, 1.99 edges; edge ends 2.99 and 1.5.
  WireObject o("trunc.3d2", 15);
  ASSERT_EQ(o.LoadFromBytes(Records({2.9, 0, 0, 0, 1, 1, 1, 1.99, 2.99, 1.5})), obj::kIoOk);
  EXPECT_EQ(o.PointCount(), 2);
  ASSERT_EQ(o.EdgeCount(), 1);
  // Values are truncated, not rounded: 2.9 gives 2 points, 1.99 gives 1 edge, and the ends 2.99
  // and 1.5 give 2 and 1.
  EXPECT_EQ(o.Edges().At(1), (Edge{2, 1}));

  WireObject empty("trunc.3d2", 15);
  // -0.5 truncates to a count of 0, which is accepted, while -1 below is refused.
  EXPECT_EQ(empty.LoadFromBytes(Records({-0.5, 0})), obj::kIoOk);
  EXPECT_EQ(empty.PointCount(), 0);
}

TEST_F(ObjectFileTest, TwoZeroRecordsMakeAnEmptyObjectAtTheOrigin) {
  WireObject o("zero.3d2", 15);
  ASSERT_EQ(o.LoadFromBytes(Bytes(12, 0)), obj::kIoOk);
  EXPECT_EQ(o.PointCount(), 0);
  EXPECT_EQ(o.EdgeCount(), 0);
  // With no points, the centre stays at the origin.
  EXPECT_EQ(o.Centre, geo::Origin);
  o.Draw(target);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ObjectFileTest, BytesAfterTheLastEdgeAreNotRead) {
  WireObject o("tail.3d2", 15);
  // Three stray bytes after the last edge are ignored because the loader stops after the declared
  // edges.
  EXPECT_EQ(o.LoadFromBytes(objtest::Join({objtest::LineFile(), Bytes{1, 2, 3}})), obj::kIoOk);
  EXPECT_EQ(o.EdgeCount(), 1);
}

struct BadFile {
  const char* what;
  Bytes bytes;
  obj::IoResult expected;
};

class RefusedFiles : public ObjectFileTest, public ::testing::WithParamInterface<BadFile> {};

// Every refused file leaves an empty object that draws nothing, with its centre never computed.
TEST_P(RefusedFiles, LoadFailsAndLeavesTheObjectEmpty) {
  const BadFile& bad = GetParam();
  WireObject o("bad.3d2", 15);
  // Projected is set first, so the check below shows that a failed load also clears it.
  o.Projected = true;
  EXPECT_EQ(o.LoadFromBytes(bad.bytes), bad.expected) << bad.what;
  EXPECT_EQ(o.PointCount(), 0) << bad.what;
  EXPECT_EQ(o.EdgeCount(), 0) << bad.what;
  EXPECT_EQ(o.Centre, geo::Origin) << bad.what;
  EXPECT_FALSE(o.Projected) << bad.what;
  o.Draw(target);
  EXPECT_TRUE(Take().empty()) << bad.what;
}

Bytes CutTo(Bytes b, std::size_t n) {
  // Cutting 60 bytes to 57 leaves the last edge record three bytes short.
  b.resize(n);
  return b;
}

// With zero points, even edge end 1 is past the points; 256 points or edges is already refused as
// a count.
INSTANTIATE_TEST_SUITE_P(
    ObjectFile, RefusedFiles,
    ::testing::Values(
        BadFile{"empty file", {}, obj::kIoReadPastEnd},
        BadFile{"points missing", Records({3, 0, 0, 0, 1, 1, 1}), obj::kIoReadPastEnd},
        BadFile{"edge count missing", Records({1, 0, 0, 0}), obj::kIoReadPastEnd},
        BadFile{"edge cut mid-record", CutTo(objtest::LineFile(), 57), obj::kIoReadPastEnd},
        BadFile{"256 points", Records({256, 0}), obj::kIoBadCount},
        BadFile{"-1 points", Records({-1, 0}), obj::kIoBadCount},
        BadFile{"1e30 points", Records({1e30, 0}), obj::kIoBadCount},
        BadFile{"256 edges", Records({1, 0, 0, 0, 256}), obj::kIoBadCount},
        BadFile{"-3 edges", Records({1, 0, 0, 0, -3}), obj::kIoBadCount},
        BadFile{"edge end 0", Records({2, 0, 0, 0, 1, 1, 1, 1, 1, 0}), obj::kIoBadEdge},
        BadFile{"edge end 0.5", Records({2, 0, 0, 0, 1, 1, 1, 1, 0.5, 1}), obj::kIoBadEdge},
        BadFile{"edge end past the points", Records({2, 0, 0, 0, 1, 1, 1, 1, 1, 3}),
                obj::kIoBadEdge},
        BadFile{"edge end -1", Records({2, 0, 0, 0, 1, 1, 1, 1, -1, 1}), obj::kIoBadEdge},
        BadFile{"edge end 1e20", Records({2, 0, 0, 0, 1, 1, 1, 1, 1, 1e20}), obj::kIoBadEdge},
        BadFile{"edges without points", Records({0, 1, 1, 1}), obj::kIoBadEdge}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The system's error number becomes the load result: ENOENT for a missing file and EISDIR for a
// folder, and the object stays empty.
TEST_F(ObjectFileTest, MissingFileOrFolderGivesTheSystemsNumber) {
  WireObject missing(TempPath("no_such_file.3d2"), 15);
  EXPECT_EQ(missing.Load(), ENOENT);
  EXPECT_EQ(missing.PointCount(), 0);

  std::string folder = TempPath("a_folder");
  std::filesystem::create_directories(folder);
  WireObject dir(folder, 15);
  EXPECT_EQ(dir.Load(), EISDIR);
  EXPECT_EQ(dir.PointCount(), 0);
}

TEST_F(ObjectFileTest, SaveReportsCreateAndWriteFailures) {
  WireObject o(TempPath("no_folder/x.3d2"), 15);
  EXPECT_EQ(o.Save(), ENOENT);
  // A device or a pipe at the name is refused, never written into (it could wait for ever).
  const std::string fifo = TempPath("fifo.3d2");
  // Any pipe left from an earlier run is removed so that mkfifo can succeed.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // /dev/full and the pipe are both refused with NotRegularFileError before anything is written.
  for (const std::string& name : {std::string("/dev/full"), fifo}) {
    WireObject o2(name, 15);
    o2.AddPoint(V(1, 2, 3));
    EXPECT_EQ(o2.Save(), rt::NotRegularFileError()) << name;
  }
  std::remove(fifo.c_str());
}

TEST_F(ObjectFileTest, SaveOnAFullDiskKeepsTheOldFile) {
  const std::string path = TempPath("full.3d2");
  objtest::WriteBytes(path, objtest::LineFile());
  // Forking keeps the file size limit inside the child process.
  const pid_t pid = fork();
  if (pid == 0) {
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    // Exit code 2 tells a failed setrlimit apart from a save that gave the wrong result (1).
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    WireObject big(path, 15);
    // 50 points need 152 records, 912 bytes, well past the 100-byte limit.
    for (int i = 0; i < 50; ++i) big.AddPoint(V(i, i, i));
    _exit(big.Save() == EFBIG ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The old two-point file still loads, so the failed save left it intact.
  WireObject back(path, 15);
  ASSERT_EQ(back.Load(), obj::kIoOk);
  EXPECT_EQ(back.PointCount(), 2);
}

TEST(ObjectFileStream, ShortRecordFillsTheStartAndTheMarkStaysUntilTaken) {
  std::string path = TempPath("short.rec");
  objtest::WriteBytes(path, Bytes{1, 2, 3, 4, 5, 6, 7, 8});
  obj::ObjectFile f;
  ASSERT_EQ(f.Open(path), obj::kIoOk);
  Real48::Bytes record{};
  // Eight bytes allow one whole record; the second read gets only bytes 7 and 8, which land at the
  // start while the last four bytes keep their 9s.
  EXPECT_TRUE(f.Read(record));
  record = {9, 9, 9, 9, 9, 9};
  EXPECT_FALSE(f.Read(record));
  EXPECT_EQ(record, (Real48::Bytes{7, 8, 9, 9, 9, 9}));
  EXPECT_TRUE(f.Failed());
  f.Fail(obj::kIoBadEdge);  // a later failure replaces the code
  // TakeResult returns the latest code and clears the failure mark, and Close then succeeds.
  EXPECT_EQ(f.TakeResult(), obj::kIoBadEdge);
  EXPECT_FALSE(f.Failed());
  EXPECT_EQ(f.Close(), obj::kIoOk);
}

}  // namespace
