// Regular-file opening: open without waiting, check the opened file itself, then read normally.
#include "platform/runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rt {

int NotRegularFileError() {
  return ENODEV;
}

std::FILE* OpenRegularFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    error = NotRegularFileError();
  } else {
    // Reads of a regular file never wait; the flag goes so that nothing later depends on it.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) error = errno;
  }
  if (error == 0) {
    if (std::FILE* f = ::fdopen(fd, "rb")) return f;
    error = errno;
  }
  ::close(fd);
  errno = error;
  return nullptr;
}

}  // namespace rt
