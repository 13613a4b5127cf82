// File names: AddDefaultExtension.
#include "lib3d/geometry/file_name.h"

namespace geo {

// Any dot anywhere, even in a directory part, counts as an extension and leaves the name
// unchanged.
void AddDefaultExtension(std::string& name, const std::string& ext) {
  if (name.rfind('.') != std::string::npos) return;
  name += "." + ext;
  // The cut to 255 characters can drop part of the extension just added.
  if (name.size() > 255) name.resize(255);
}

}  // namespace geo
