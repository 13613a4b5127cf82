// Whole files: output is written under a temporary name beside its target and renamed into place
// only when complete, so a reader never sees half a file.
#pragma once

#include <functional>
#include <string>

namespace ostra {

class WholeFile {
 public:
  explicit WholeFile(std::string target);
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  // Removes the temporary file unless it was committed.
  ~WholeFile();

  const std::string& temporary() const { return temporary_; }
  const std::string& target() const { return target_; }
  // Renames the temporary file to the target; ToolError when that fails.
  void Commit();

 private:
  std::string target_, temporary_;
  bool committed_ = false;
};

// Runs write(temporaryName) and commits; write returns why it failed (empty for success), and a
// failure is a ToolError naming out.
void WriteWhole(const std::string& out,
                const std::function<std::string(const std::string&)>& write);

}  // namespace ostra
