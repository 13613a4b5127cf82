// OutputFile: the temporary's name and exclusive creation, the checked writes, the synced rename,
// and the table of live temporaries that the SIGINT/SIGTERM handler empties.
#include "platform/runtime/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>

#include "platform/runtime/exit_codes.h"
#include "platform/runtime/regular_file.h"

namespace rt {

namespace {

constexpr std::size_t kNameMax = 255;  // bytes in one name of a path
constexpr int kStreamBuffer = 1 << 16;

// Live temporaries. A slot is free (0), being filled (1) or names a live temporary (2); only
// live ones are touched by the handler, which uses nothing but unlink and _exit.
constexpr int kSlots = 64;
constexpr std::size_t kPathMax = 4096;
struct Slot {
  std::atomic<int> state{0};
  char path[kPathMax + 1];
};
std::array<Slot, kSlots> slots;

extern "C" void RemoveTemporariesAndEnd(int signal) {
  for (Slot& slot : slots) {
    if (slot.state.load() == 2) ::unlink(slot.path);
  }
  ::_exit(exit_code::kSignalBase + signal);
}

void InstallHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int signal : {SIGINT, SIGTERM}) {
      struct sigaction old {};
      if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
      struct sigaction action {};
      action.sa_handler = RemoveTemporariesAndEnd;
      sigemptyset(&action.sa_mask);
      sigaddset(&action.sa_mask, SIGINT);
      sigaddset(&action.sa_mask, SIGTERM);
      ::sigaction(signal, &action, nullptr);
    }
    // Past a file-size limit a write fails (EFBIG) instead of killing the program, so that the
    // temporary is removed and the failure reported.
    struct sigaction old {};
    if (::sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) {
      ::signal(SIGXFSZ, SIG_IGN);
    }
  });
}

// A slot holding path, or -1 when the path is too long or every slot is taken (the temporary is
// then still removed on every ordinary path, only not by the handler).
int Register(const std::string& path) {
  if (path.size() > kPathMax) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(2);
    return i;
  }
  return -1;
}

void Unregister(int slot) {
  if (slot >= 0) slots[slot].state.store(0);
}

// Sixteen hex digits from the system's random source; the clock and a counter if it fails.
std::string RandomTag() {
  std::uint64_t bits = 0;
  if (::getentropy(&bits, sizeof bits) != 0) {
    static std::atomic<std::uint64_t> counter{0};
    bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
               0x9E3779B97F4A7C15ull ^
           (static_cast<std::uint64_t>(::getpid()) << 32) ^ counter++;
  }
  static const char kHex[] = "0123456789abcdef";
  std::string tag(16, '0');
  for (char& c : tag) {
    c = kHex[bits & 15];
    bits >>= 4;
  }
  return tag;
}

// ".NAME.<tag>.tmp" in the target's folder, NAME shortened so that the whole fits one name.
std::string TemporaryName(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string tail = "." + RandomTag() + ".tmp";
  const std::size_t room = kNameMax - 1 - tail.size();
  if (base.size() > room) base.resize(room);
  return folder + "." + base + tail;
}

// 0 when target may be replaced: it is missing, a regular file, or a link (the link itself is
// replaced). Otherwise why not.
int CheckTarget(const std::string& target) {
  struct stat st;
  if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return NotRegularFileError();
}

}  // namespace

int OutputFile::CreateExclusive(const std::string& path) {
  // Readable too: a writer may read back what it wrote to rewrite the file's start.
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
}

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
  if (target_.empty() || target_.back() == '/') {
    error_ = EISDIR;
    return;
  }
  if (const int why = CheckTarget(target_); why != 0) {
    error_ = why;
    return;
  }
  InstallHandler();
  // A clash with an existing name is a link or a file planted there: take another name.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string temporary = TemporaryName(target_);
    // Registered before it exists, so that a signal between the two still removes it.
    const int slot = Register(temporary);
    const int fd = CreateExclusive(temporary);
    if (fd < 0) {
      const int why = errno;
      Unregister(slot);
      if (why == EEXIST) continue;
      error_ = why;
      return;
    }
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
      const int why = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      Unregister(slot);
      error_ = why;
      return;
    }
    std::setvbuf(stream_, nullptr, _IOFBF, kStreamBuffer);
    temporary_ = temporary;
    slot_ = slot;
    return;
  }
  error_ = EEXIST;
}

OutputFile::~OutputFile() {
  Discard();
}

void OutputFile::Fail(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
  Discard();
}

bool OutputFile::Write(const void* bytes, std::size_t size) {
  if (!stream_) return false;
  errno = 0;
  if (std::fwrite(bytes, 1, size, stream_) == size) return true;
  Fail(errno);
  return false;
}

int OutputFile::Commit() {
  if (!stream_) return error_ != 0 ? error_ : EBADF;
  errno = 0;
  if (std::ferror(stream_)) {
    // A write through Stream() failed; flushing again names why, else the failure is EIO.
    std::clearerr(stream_);
    const int flushed = std::fflush(stream_);
    Fail(flushed != 0 ? errno : EIO);
    return error_;
  }
  if (std::fflush(stream_) != 0 || ::fsync(::fileno(stream_)) != 0) {
    Fail(errno);
    return error_;
  }
  std::FILE* stream = stream_;
  stream_ = nullptr;
  if (std::fclose(stream) != 0) {
    const int why = errno;
    ::unlink(temporary_.c_str());
    Unregister(slot_);
    slot_ = -1;
    temporary_.clear();
    if (error_ == 0) error_ = why;
    return error_;
  }
  // The target is checked again: something made there since the start is not written over.
  if (const int why = CheckTarget(target_); why != 0) {
    Fail(why);
    return error_;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail(errno);
    return error_;
  }
  Unregister(slot_);
  slot_ = -1;
  temporary_.clear();
  return 0;
}

void OutputFile::Discard() {
  if (stream_) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  Unregister(slot_);
  slot_ = -1;
}

}  // namespace rt
