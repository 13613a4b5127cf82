// File names: AddDefaultExtension.
#include "animator/file_name.h"

namespace zelmo {

void AddDefaultExtension(std::string& name, const std::string& ext) {
  // A dot anywhere, as in "./demo", leaves the name unchanged.
  if (name.rfind('.') != std::string::npos) return;
  name += "." + ext;
  if (name.size() > 255) name.resize(255);
}

}  // namespace zelmo
