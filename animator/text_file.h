// Text files as the player reads them: opened only when they are regular files, read a line at
// a time with the 255-character cut.
#pragma once

#include <cstdio>
#include <string>

namespace zelmo {

inline constexpr std::size_t kMaxLineLength = 255;

// Opens a regular file for reading; nullptr with errno set when it cannot be (a folder gives
// EISDIR, a pipe or a device rt::NotRegularFileError()).
std::FILE* OpenTextFile(const std::string& name);

// The next line without its end (LF, CR LF or a lone CR), cut to 255 characters with the rest
// of it skipped; false at the end of the file.
bool ReadTextLine(std::FILE* file, std::string& line);

}  // namespace zelmo
