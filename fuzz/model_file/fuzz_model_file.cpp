// Fuzz target: the model reader's own checks on bytes in memory, without the model library, so it
// runs thousands of times faster than the importer's target. The first byte picks the format (0
// to 5) or, from 6 on, a glTF uri to place inside the model's folder; the rest is the file or uri.
// A file is passed or refused through ToolError; a uri comes back relative, with no `..` segment.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/model_inputs.h"
#include "ostra/model_file.h"
#include "ostra/tool_error.h"

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    if (data[0] % 8 < fuzz::kModelFormats) {
      const std::string name = fuzz::kModelNames[data[0] % 8];
      ostra::CheckModelBytes(name, ostra::FormatOfName(name), bytes);
    } else {
      const std::string path = ostra::LocalUriPath("folder/m.gltf", bytes);
      if (path.empty()) return 0;  // a data: uri
      Require(path.front() != '/');
      std::size_t at = 0;
      while (at <= path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        Require(path.compare(at, end - at, "..") != 0 || end - at != 2);
        at = end + 1;
      }
    }
  } catch (const ostra::ToolError& e) {
    Require(e.code() == ostra::kExitUnreadable);
  }
  return 0;
}
