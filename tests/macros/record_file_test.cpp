// Record files: the 39- and 43-byte record layouts, the byte-for-byte round trip, I/O failures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "macros/calendar_date.h"
#include "macros/keyed_tables.h"
#include "macros/record_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "macros_" + name;
}

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

TEST(RecordFile, MacroRecordIs43LittleEndianBytes) {
  kt::MacroRecord r;
  r.KeyWord = 32767;
  r.Name.Assign("LINE");
  r.Word1 = -2;
  r.Word2 = 0x0304;
  r.Word3 = 0x0506;
  r.Code = 0x12345678;  // segment 0x1234, offset 0x5678
  Bytes expected = {0xFF, 0x7F, 4, 'L', 'I', 'N', 'E'};
  expected.resize(33, 0);
  expected.insert(expected.end(), {0xFE, 0xFF, 0x04, 0x03, 0x06, 0x05, 0x78, 0x56, 0x34, 0x12});
  const auto image = kt::Encode(r);
  EXPECT_EQ(Bytes(image.begin(), image.end()), expected);

  kt::ParamRecord p;
  p.KeyWord = -1;
  p.Name.Assign(std::string(30, 'x'));
  p.Word1 = 1;
  const auto pimage = kt::Encode(p);
  ASSERT_EQ(pimage.size(), 39u);
  EXPECT_EQ(pimage[0], 0xFF);
  EXPECT_EQ(pimage[1], 0xFF);
  EXPECT_EQ(pimage[2], 30);
  EXPECT_EQ(pimage[32], 'x');
  EXPECT_EQ(pimage[33], 1);
}

// A foreign file with anything in the name places (and a length above 30) loads and saves back
// unchanged.
TEST(RecordFile, LoadThenSaveGivesTheSameBytes) {
  kt::KeyedTables tables;
  Bytes file(3 * 43);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 37 + 11);
  file[2] = 200;  // a name length no record can hold
  const std::string in = TempPath("foreign.ft"), out = TempPath("foreign_back.ft");
  WriteAll(in, file);

  kt::MacroTable t(tables, "FT");
  ASSERT_EQ(t.LoadFile(in), kt::kIoOk);
  ASSERT_EQ(t.Records().Count(), 3);
  EXPECT_EQ(t.Records().At(0).Name.View().size(), 30u);
  ASSERT_EQ(t.SaveFile(out), kt::kIoOk);
  EXPECT_EQ(ReadAll(out), file);
  std::remove(in.c_str());
  std::remove(out.c_str());
}

TEST(RecordFile, SavedTableLoadsBackRecordForRecordInKeyOrder) {
  kt::KeyedTables tables;
  kt::ParamTable t(tables, "PT");
  const std::pair<const char*, int> keys[] = {{"LINE", 2}, {"GOTOXY", 1}, {"LINE", 1}};
  for (auto [name, index] : keys) {
    t.EditRecord().Word2 = static_cast<std::uint16_t>(index + 1);
    t.EditRecord().Word3 = 0xA5A5;
    t.StoreNameIndex(name, static_cast<std::int16_t>(index));
  }
  const std::string first = TempPath("pt1.tbl"), second = TempPath("pt2.tbl");
  ASSERT_EQ(t.SaveFile(first), kt::kIoOk);
  EXPECT_EQ(ReadAll(first).size(), 3u * 39u);
  EXPECT_TRUE(t.AtEndOfTable());

  kt::ParamTable back(tables, "PT");
  ASSERT_EQ(back.LoadFile(first), kt::kIoOk);
  ASSERT_EQ(back.Records().Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back.Records().At(i), t.Records().At(i));
  EXPECT_EQ(back.Records().At(0).Name.View(), "GOTOXY");
  EXPECT_TRUE(back.FindNameIndex("LINE", 2));
  ASSERT_EQ(back.SaveFile(second), kt::kIoOk);
  EXPECT_EQ(ReadAll(second), ReadAll(first));

  // Loading adds after the records already held, by position.
  ASSERT_EQ(back.LoadFile(first), kt::kIoOk);
  EXPECT_EQ(back.Records().Count(), 6);
  EXPECT_EQ(back.Records().At(3).Name.View(), "GOTOXY");
  std::remove(first.c_str());
  std::remove(second.c_str());
}

TEST(RecordFile, FailuresAreReturnedNotIgnored) {
  kt::KeyedTables tables;
  kt::ParamTable t(tables, "PT");
  t.StoreNameIndex("A", 1);
  const std::string missingDir = TempPath("no_such_dir/x.tbl");
  EXPECT_EQ(t.LoadFile(TempPath("no_such_file.tbl")), kt::kIoFileNotFound);
  EXPECT_EQ(t.LoadFile(missingDir), kt::kIoPathNotFound);
  EXPECT_EQ(t.SaveFile(missingDir), kt::kIoPathNotFound);
  EXPECT_EQ(t.Records().Count(), 1);

  // A record cut short at the end: the whole ones load, the rest is a read error.
  const std::string cut = TempPath("cut.tbl");
  Bytes bytes(2 * 39 + 5, 0);
  WriteAll(cut, bytes);
  EXPECT_EQ(t.LoadFile(cut), kt::kIoReadError);
  EXPECT_EQ(t.Records().Count(), 3);
  std::remove(cut.c_str());

  // Only regular files are read: a folder, a pipe without a writer and an endless device are
  // refused at once, as a file that cannot be opened.
  const std::string fifo = TempPath("fifo.tbl");
  const std::string zero = TempPath("zero.tbl");
  std::remove(fifo.c_str());
  std::remove(zero.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  for (const std::string& name : {::testing::TempDir(), fifo, zero}) {
    EXPECT_EQ(t.LoadFile(name), kt::kIoAccessDenied) << name;
  }
  EXPECT_EQ(t.Records().Count(), 3);
  std::remove(fifo.c_str());
  std::remove(zero.c_str());

  // Nor is a save written into a pipe or a device: it would wait for a reader, or never end.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {fifo, std::string("/dev/full")}) {
    EXPECT_EQ(t.SaveFile(name), kt::kIoAccessDenied) << name;
  }
  std::remove(fifo.c_str());
}

// A disk that fills mid-save (a file-size limit in a child process) leaves the old file whole.
TEST(RecordFile, SaveOnAFullDiskKeepsTheOldFile) {
  const std::string path = TempPath("full.tbl");
  const Bytes old(39, 7);
  WriteAll(path, old);
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    kt::KeyedTables tables;
    kt::ParamTable t(tables, "PT");
    for (int i = 0; i < 20; ++i) t.StoreNameIndex("NAME" + std::to_string(i), i);
    _exit(t.SaveFile(path) == kt::kIoWriteError ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadAll(path), old);
  const auto folder = std::filesystem::path(path).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find(".macros_full.tbl."), std::string::npos)
        << entry.path();
  }
  std::remove(path.c_str());
}

}  // namespace
