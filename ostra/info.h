// ostra info: what an object or compound file holds, as text for people or JSON for tools.
#pragma once

#include <iosfwd>
#include <string>

namespace ostra {

struct InfoOptions {
  bool points = false;
  bool edges = false;
  bool json = false;
};

// Throws ToolError when the file cannot be read.
void PrintInfo(const std::string& path, const InfoOptions& options, std::ostream& out);

}  // namespace ostra
