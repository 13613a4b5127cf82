// Whole files: every output of the toolkit goes through rt::OutputFile (a temporary beside the
// target, renamed into place only when complete), and its failures become ToolErrors that name
// the final file, never the temporary.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "platform/runtime/output_file.h"

namespace ostra {

class WholeFile {
 public:
  // ToolError (unwritable) naming target when it cannot be started.
  explicit WholeFile(const std::string& target);

  std::FILE* Stream() const { return file_.Stream(); }
  const std::string& Target() const { return file_.Target(); }
  // Puts the file in place; ToolError naming the target when that fails.
  void Commit();
  // The file is abandoned, the target left as it was; ToolError naming the target with why.
  [[noreturn]] void Fail(const std::string& why);

 private:
  rt::OutputFile file_;
};

// Why a write failed, for a reader: the system's text, or plainer words for the refusals.
std::string WriteFailure(int error);

// Runs write(stream) and commits; write returns why it failed (empty for success), and a failure
// is a ToolError naming out.
void WriteWhole(const std::string& out, const std::function<std::string(std::FILE*)>& write);

}  // namespace ostra
