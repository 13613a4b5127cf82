// Output rules: names compared after making them whole, files compared by device and inode.
#include "ostra/output_rules.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "ostra/tool_error.h"

namespace ostra {

namespace {

namespace fs = std::filesystem;

// The name made absolute and free of "." and "..", its folder's links resolved.
std::string WholeName(const std::string& name) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(name, ec);
  if (ec) return name;
  const fs::path folder = fs::weakly_canonical(absolute.parent_path(), ec);
  if (ec) return absolute.lexically_normal().string();
  return (folder / absolute.filename()).lexically_normal().string();
}

// Both name one existing file: the same device and inode once every link is followed.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void CheckOutputs(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const std::string& out = outputs[i];
    for (const std::string& in : inputs) {
      if (WholeName(in) == WholeName(out) || SameFile(in, out)) {
        throw ToolError(kExitUsage, out + ": the output is the input " + in +
                                        "; choose another name for the output");
      }
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (WholeName(outputs[j]) == WholeName(out) || SameFile(outputs[j], out)) {
        throw ToolError(
            kExitUsage,
            out + ": two outputs of this call have this name; write them in separate calls");
      }
    }
  }
}

void RequireEnding(const std::string& out, std::initializer_list<const char*> endings) {
  const std::string ending = Lower(fs::path(out).extension().string());
  if (std::any_of(endings.begin(), endings.end(), [&](const char* e) { return ending == e; })) {
    return;
  }
  std::string list;
  for (const char* e : endings) list += std::string(list.empty() ? "" : " or ") + e;
  throw ToolError(kExitUsage, out + ": OUT ends in " + list);
}

}  // namespace ostra
