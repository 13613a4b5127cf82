// The one output writer: whole files only, never through a link or into a FIFO or device, the old
// file kept on a full disk, nothing left behind after a failure or a signal.
#include "platform/runtime/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "platform/runtime/regular_file.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh private folder under the system temporary directory, so Names() can prove
// that no temporary or stray file is left beside the target.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "output-file-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place in the string's own buffer, so pattern holds the real
    // folder name afterwards; a null result stops SetUp with a fatal failure.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The mode is set explicitly so the folder does not depend on the process umask.
    fs::permissions(dir_, fs::perms(0755));
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overloads keep teardown from throwing when the folder cannot be changed or is
    // already gone.
    fs::permissions(dir_, fs::perms(0755), ec);
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Only the folder's direct entries are listed; what lies inside a subfolder is not.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a missing file gives an empty string, because the stream
    // fails at once.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Put(const std::string& path, const std::string& text) {
    // The temporary stream is flushed and closed at the end of the statement, before the next line
    // runs.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Runs body in a child process; its exit status.
  static int InChild(const std::function<int()>& body) {
    // The child leaves through _exit, so it runs no destructors or atexit handlers of the parent's
    // copy and does not flush duplicated stdio buffers.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A normal exit with 3 gives 3; death by SIGINT (2) gives 1002. A result of 128 + signal
    // therefore means the child exited normally with that code and was not killed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  }

  fs::path dir_;
};

TEST_F(OutputFileTest, WritesWholeFileUnderUmaskAndLeavesNothingElse) {
  // The umask is restored before Commit, so the 0640 expected at the end (0666 under umask 027)
  // requires the mode to be fixed when the output is opened.
  const mode_t old = ::umask(027);
  rt::OutputFile out(Path("a.gif"));
  ::umask(old);
  ASSERT_FALSE(out.Failed());
  EXPECT_TRUE(out.Write("GIF89a", 6));
  // Stream() and Write feed the same output, so the content check below is their text in call
  // order.
  std::fputs("-more", out.Stream());
  // Until Commit the bytes sit somewhere else, and the final name does not exist yet.
  EXPECT_FALSE(fs::exists(Path("a.gif")));  // nothing at the final name before the end
  EXPECT_EQ(out.Commit(), 0);
  EXPECT_EQ(Read(Path("a.gif")), "GIF89a-more");
  // After Commit only the final name is left, so no temporary survives.
  EXPECT_EQ(Names(), std::set<std::string>{"a.gif"});
  struct stat st;
  ASSERT_EQ(::stat(Path("a.gif").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(OutputFileTest, ReplacesAFileAndALinkButNeverWritesThroughTheLink) {
  Put(Path("old"), "old");
  Put(Path("victim"), "precious");
  // The link holds the absolute path of victim.
  fs::create_symlink(Path("victim"), Path("link"));
  // The same steps run for a plain file and for a symlink; for the link, the link itself must
  // become a regular file.
  for (const char* name : {"old", "link"}) {
    rt::OutputFile out(Path(name));
    ASSERT_FALSE(out.Failed()) << name;
    out.Write("new", 3);
    EXPECT_EQ(out.Commit(), 0) << name;
    EXPECT_FALSE(fs::is_symlink(Path(name))) << name;
    EXPECT_EQ(Read(Path(name)), "new") << name;
  }
  // Victim's unchanged text shows the write did not follow the link.
  EXPECT_EQ(Read(Path("victim")), "precious");
  EXPECT_EQ(Names(), (std::set<std::string>{"old", "link", "victim"}));
}

TEST_F(OutputFileTest, RefusesFolderFifoDeviceAndMissingFolder) {
  // The FIFO and /dev/null exist but are not regular files, so they get the library's own code
  // from rt::NotRegularFileError rather than an errno value.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_directory(Path("folder"));
  const struct {
    std::string target;
    int error;
  } cases[] = {
      {Path("fifo"), rt::NotRegularFileError()},
      {"/dev/null", rt::NotRegularFileError()},
      {Path("folder"), EISDIR},
      {Path("folder") + "/", EISDIR},
      {Path("none/x.gif"), ENOENT},
  };
  // A trailing slash still names the folder and gets EISDIR; a missing parent folder gets ENOENT.
  for (const auto& c : cases) {
    rt::OutputFile out(c.target);
    EXPECT_TRUE(out.Failed()) << c.target;
    EXPECT_EQ(out.Error(), c.error) << c.target;
    // After a failed open, Write returns false and Commit returns the same stored error, so a
    // caller may check once at the end.
    EXPECT_FALSE(out.Write("x", 1));
    EXPECT_EQ(out.Commit(), c.error) << c.target;
  }
  // Nothing was created beside the refused targets, and the FIFO is still a FIFO.
  EXPECT_EQ(Names(), (std::set<std::string>{"fifo", "folder"}));
  EXPECT_TRUE(fs::is_fifo(Path("fifo")));
}

TEST_F(OutputFileTest, ExclusiveCreationRefusesAnyExistingNameLinksIncluded) {
  Put(Path("victim"), "precious");
  fs::create_symlink(Path("victim"), Path("to-file"));
  fs::create_symlink(Path("missing"), Path("dangling"));
  for (const char* name : {"victim", "to-file", "dangling"}) {
    // A regular file, a link to one and a dangling link are all refused with EEXIST; the check
    // below shows that the dangling link's target was not created either.
    EXPECT_EQ(rt::OutputFile::CreateExclusive(Path(name)), -1) << name;
    EXPECT_EQ(errno, EEXIST) << name;
  }
  EXPECT_EQ(Read(Path("victim")), "precious");
  EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(OutputFileTest, UnfinishedOrFailedWritingLeavesTheOldFile) {
  Put(Path("keep"), "old");
  {
    // Destroyed without Commit: the old file must survive untouched.
    rt::OutputFile out(Path("keep"));
    out.Write("partial", 7);
  }  // never committed
  {
    rt::OutputFile out(Path("keep"));
    out.Write("partial", 7);
    out.Discard();
    // After Discard, Commit reports a failure rather than 0.
    EXPECT_NE(out.Commit(), 0);
  }
  EXPECT_EQ(Read(Path("keep")), "old");
  EXPECT_EQ(Names(), std::set<std::string>{"keep"});
}

TEST_F(OutputFileTest, ReadOnlyFolderIsRefused) {
  fs::create_directory(Path("ro"));
  fs::permissions(Path("ro"), fs::perms(0555));
  const std::string target = Path("ro/x.png");
  const int status = InChild([&] {
    // The superuser writes anywhere: the check runs as nobody.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
    rt::OutputFile out(target);
    // The refusal must come at construction, with EACCES.
    return out.Failed() && out.Error() == EACCES ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  // The read-only folder stays empty.
  EXPECT_TRUE(fs::is_empty(Path("ro")));
}

TEST_F(OutputFileTest, FullDiskKeepsTheOldFileAndLeavesNothing) {
  Put(Path("table"), "the old table");
  const std::string target = Path("table");
  const int status = InChild([&] {
    // A file-size limit stands in for a full disk: writes past it fail with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both 4096 bytes, while the loop tries to write 100 × 1000 = 100000
    // bytes.
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    rt::OutputFile out(target);
    const std::string block(1000, 'x');
    // Write's results are ignored on purpose: the error must be kept and come back from Commit.
    for (int i = 0; i < 100; ++i) out.Write(block.data(), block.size());
    return out.Commit() == EFBIG ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  // These checks run in the parent after the child has ended.
  EXPECT_EQ(Read(Path("table")), "the old table");
  EXPECT_EQ(Names(), std::set<std::string>{"table"});
}

TEST_F(OutputFileTest, SignalMidWayRemovesTheTemporaryAndEndsWith128PlusSignal) {
  Put(Path("out.gif"), "before");
  const std::string target = Path("out.gif");
  // SIG_DFL is set before the outputs are opened, so whatever handling removes the temporaries
  // must be put in place by OutputFile itself.
  for (int signal : {SIGINT, SIGTERM}) {
    const int status = InChild([&] {
      std::signal(signal, SIG_DFL);
      rt::OutputFile out(target);
      // Two outputs are open at once; both temporaries must go, and out.gif.2 never appears.
      rt::OutputFile second(target + ".2");
      const std::string block(100000, 'x');
      out.Write(block.data(), block.size());
      second.Write(block.data(), block.size());
      // If raise returned, the child would exit with 99 and fail; the expected status is 130 for
      // SIGINT (2) and 143 for SIGTERM (15).
      std::raise(signal);
      return 99;
    });
    EXPECT_EQ(status, 128 + signal);
    EXPECT_EQ(Read(target), "before");
    EXPECT_EQ(Names(), std::set<std::string>{"out.gif"});
  }
}

TEST_F(OutputFileTest, LongNamesStillGetAnExclusiveTemporary) {
  // A 250-character name leaves little room for a longer temporary name within the usual 255-byte
  // limit on one file name.
  const std::string name(250, 'n');
  rt::OutputFile out(Path(name));
  ASSERT_FALSE(out.Failed()) << out.Error();
  out.Write("x", 1);
  EXPECT_EQ(out.Commit(), 0);
  EXPECT_EQ(Names(), std::set<std::string>{name});
}

}  // namespace
