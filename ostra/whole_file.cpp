// Whole files: the temporary name, the rename, the clean-up.
#include "ostra/whole_file.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "ostra/tool_error.h"

namespace ostra {

namespace fs = std::filesystem;

WholeFile::WholeFile(std::string target) : target_(std::move(target)) {
  static std::atomic<int> counter{0};
  const fs::path path(target_);
  temporary_ = (path.parent_path() / ("." + path.filename().string() + ".tmp" +
                                      std::to_string(getpid()) + "-" + std::to_string(counter++)))
                   .string();
}

WholeFile::~WholeFile() {
  std::error_code ec;
  if (!committed_) fs::remove(temporary_, ec);
}

void WholeFile::Commit() {
  std::error_code ec;
  fs::rename(temporary_, target_, ec);
  if (ec) throw ToolError(kExitUnwritable, target_ + ": cannot write: " + ec.message());
  committed_ = true;
}

void WriteWhole(const std::string& out,
                const std::function<std::string(const std::string&)>& write) {
  WholeFile file(out);
  const std::string why = write(file.temporary());
  if (!why.empty()) throw ToolError(kExitUnwritable, out + ": cannot write: " + why);
  file.Commit();
}

}  // namespace ostra
