// Text files as the player reads them: opened only when they are regular files, read a line at
// a time with the 255-character cut; texts in memory read by the same rules.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zelmo {

inline constexpr std::size_t kMaxLineLength = 255;

// Opens a regular file for reading; nullptr with errno set when it cannot be (a folder gives
// EISDIR, a pipe or a device rt::NotRegularFileError()).
std::FILE* OpenTextFile(const std::string& name);

// The next line without its end (LF, CR LF or a lone CR), cut to 255 characters with the rest
// of it skipped; false at the end of the file.
bool ReadTextLine(std::FILE* file, std::string& line);

// The same for a text in memory, read from pos, which moves past the line and its end.
bool ReadTextLine(std::string_view text, std::size_t& pos, std::string& line);

}  // namespace zelmo
