// File lookup: as written, with the default extension, then ignoring case within the folder.
#include "animator/file_lookup.h"

#include <filesystem>
#include <system_error>

namespace zelmo {

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& name) {
  std::error_code ec;
  // The error_code form makes an unreadable path count as absent.
  return fs::exists(fs::path(name), ec);
}

char Lower(char c) {
  // ASCII letters only; other bytes compare as they are.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::size_t LastPartStart(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  // "demos/robot" gives 6; a name without "/" gives 0.
  return slash == std::string::npos ? 0 : slash + 1;
}

// The one file (not a folder) in name's folder whose name matches name's last part ignoring case.
std::optional<std::string> OneMatchIgnoringCase(const std::string& name) {
  const std::size_t start = LastPartStart(name);
  const std::string folderPart = name.substr(0, start);
  const std::string last = name.substr(start);
  if (last.empty()) return std::nullopt;
  std::error_code ec;
  // An empty folder part means the current folder; the name found then has no "./" in front.
  fs::directory_iterator it(folderPart.empty() ? fs::path(".") : fs::path(folderPart), ec);
  if (ec) return std::nullopt;
  std::optional<std::string> found;
  int matches = 0;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // A failed step of the listing gives no match at all.
    if (ec) return std::nullopt;
    const std::string entry = it->path().filename().string();
    // Folders are not counted as matches.
    if (!SameIgnoringCase(entry, last) || it->is_directory(ec)) continue;
    ++matches;
    found = folderPart + entry;
  }
  if (matches != 1) return std::nullopt;
  return found;
}

}  // namespace

std::string FolderOf(const std::string& name) {
  const std::size_t start = LastPartStart(name);
  // "demos/robot.m3d" gives "demos"; "/robot.m3d" keeps the root "/".
  return start == 0 ? "" : name.substr(0, start - 1 == 0 ? 1 : start - 1);
}

std::optional<std::string> FindFile(const std::string& name, const std::string& extension) {
  if (Exists(name)) return name;
  std::string withExtension;
  // The extension is tried only when the last part has no dot but the folder part has one, so
  // "./demo" becomes "./demo.m3d" while a bare "demo" is not extended here.
  if (name.find('.', LastPartStart(name)) == std::string::npos && name.find('.') != name.npos) {
    withExtension = name + "." + extension;
    if (Exists(withExtension)) return withExtension;
  }
  if (auto found = OneMatchIgnoringCase(name)) return found;
  // The case-insensitive search covers the name as given first, then its extended form.
  if (!withExtension.empty()) return OneMatchIgnoringCase(withExtension);
  return std::nullopt;
}

std::optional<std::string> FindObjectFile(const std::string& name, const std::string& extension,
                                          const std::string& scriptFolder) {
  if (auto found = FindFile(name, extension)) return found;
  // Absolute names and an empty script folder get no second search.
  if (scriptFolder.empty() || name.empty() || name[0] == '/') return std::nullopt;
  return FindFile(scriptFolder + "/" + name, extension);
}

}  // namespace zelmo
