// The private runtime folder: made once per user, checked before it is trusted.
#include "platform/qt/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace qt {

namespace {

bool Private(const std::string& folder) {
  struct stat st;
  // lstat does not follow links, so a symlink to a private folder fails; the owner and the exact
  // mode 0700 are required.
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 0777) == 0700;
}

}  // namespace

std::string EnsurePrivateRuntimeFolder() {
  // An existing, non-empty setting is used as it is, unchecked.
  if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set) return set;
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  std::string folder = (temp / ("ostra-runtime-" + std::to_string(getuid()))).string();
  if (mkdir(folder.c_str(), 0700) == 0) {
    chmod(folder.c_str(), 0700);  // whatever the umask
  } else if (!Private(folder)) {
    std::string pattern = folder + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) return "";
    folder = name.data();
  }
  if (!Private(folder)) return "";
  // Set in this process's environment so that a toolkit started afterwards finds it; hence this
  // runs before StartToolkit.
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  return folder;
}

}  // namespace qt
