// Whole files: rt::OutputFile's failures in the toolkit's words.
#include "ostra/whole_file.h"

#include <cerrno>
#include <cstring>

#include "ostra/tool_error.h"
#include "platform/runtime/regular_file.h"

namespace ostra {

// Turns rt::OutputFile's error numbers into reasons a reader can follow, and turns every failure
// to start, write or commit a file into a ToolError with kExitUnwritable that names the target.
// WriteWhole ties these together: it opens the file, lets the callback write to its stream,
// abandons the file when the callback gives a reason, and otherwise commits it.
std::string WriteFailure(int error) {
  if (error == rt::NotRegularFileError()) {
    return "not a regular file (a pipe, a device or a socket is never written)";
  }
  if (error == EISDIR) return "is a folder";
  if (error == EFBIG || error == ENOSPC)
    return std::string(std::strerror(error)) + " (the old file is kept)";
  return std::strerror(error);
}

WholeFile::WholeFile(const std::string& target) : file_(target) {
  if (file_.Failed()) {
    throw ToolError(kExitUnwritable, target + ": cannot write: " + WriteFailure(file_.Error()));
  }
}

void WholeFile::Commit() {
  if (const int error = file_.Commit(); error != 0) {
    throw ToolError(kExitUnwritable, Target() + ": cannot write: " + WriteFailure(error));
  }
}

void WholeFile::Fail(const std::string& why) {
  file_.Discard();
  throw ToolError(kExitUnwritable, Target() + ": cannot write: " + why);
}

void WriteWhole(const std::string& out, const std::function<std::string(std::FILE*)>& write) {
  WholeFile file(out);
  const std::string why = write(file.Stream());
  // A failed write of the stream is told by the system's reason, not the encoder's.
  if (!why.empty() && !std::ferror(file.Stream())) file.Fail(why);
  // Reached on success, and also when the stream itself has an error; any error Commit returns
  // becomes a ToolError naming out.
  file.Commit();
}

}  // namespace ostra
