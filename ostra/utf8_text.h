// UTF-8 text: where a file that should be text stops being it.
#pragma once

#include <string>

namespace ostra {

// The offset of the first byte that breaks UTF-8 (a NUL byte counts as breaking it), or -1.
long FirstBadUtf8Byte(const std::string& text);

// The same for a file's contents; -1 also when it cannot be read.
long FirstBadUtf8ByteOfFile(const std::string& path);

}  // namespace ostra
