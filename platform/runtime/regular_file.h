// Opening the files the programs read (scripts, option files, object files, record files): only
// regular files, and never a wait on the way, so a pipe or a device named as input cannot hang a
// reader or feed it for ever.
#pragma once

#include <cstdio>
#include <string>

namespace rt {

// The error number given to a name that opens but is neither a regular file nor a folder (a
// FIFO, a socket, a character or block device, a link to one): ENODEV, 19 on Linux. A folder
// keeps EISDIR (21).
int NotRegularFileError();

// Opens a regular file for reading in binary mode. The open itself never blocks (O_NONBLOCK, so
// a FIFO without a writer opens at once and is then refused) and never makes a terminal the
// controlling one. nullptr with errno set when the file cannot be opened or is not regular.
std::FILE* OpenRegularFile(const std::string& name);

}  // namespace rt
