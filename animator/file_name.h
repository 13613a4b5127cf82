// File names: the default extension for object and script files.
#pragma once

#include <string>

namespace zelmo {

// Appends "." and ext when the name has no "." anywhere (a directory part counts); the result
// is cut to 255 characters.
void AddDefaultExtension(std::string& name, const std::string& ext);

}  // namespace zelmo
