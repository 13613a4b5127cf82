// OutputFile: the one way the programs write a file. The bytes go to a temporary file with an
// unguessable name, created exclusively in the target's own folder without following links, and
// reach the final name only by a rename once they are written, flushed and synced; a reader of
// the final name never sees half a file, a full disk keeps the old file, a symlink planted at the
// final name is replaced (its target never written), and the temporary goes on every failure,
// on destruction and on SIGINT/SIGTERM.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace rt {

class OutputFile {
 public:
  // Makes the temporary beside target. Failed() afterwards when the target is a folder (EISDIR),
  // an existing name that is neither a regular file nor a symlink (a FIFO, a device, a socket:
  // NotRegularFileError()), or the folder refuses a new file (its errno).
  explicit OutputFile(std::string target);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes the temporary unless it was committed.
  ~OutputFile();

  bool Failed() const { return error_ != 0; }
  // The errno of the first failure, 0 while none.
  int Error() const { return error_; }
  const std::string& Target() const { return target_; }

  // The buffered stream on the temporary (nullptr once failed, committed or discarded). Writes
  // through it are checked at Commit.
  std::FILE* Stream() const { return stream_; }
  // Appends bytes; false (and the failure kept) when they were not all written.
  bool Write(const void* bytes, std::size_t size);
  // Flushes, syncs and closes the temporary, then renames it over the target. The errno of the
  // first failure anywhere (0 for success); after a failure the temporary is gone and the target
  // is as it was.
  int Commit();
  // Removes the temporary; the target is left as it was.
  void Discard();

  // Creates path for writing, exclusively, not through a link, with mode 0666 less the umask;
  // the descriptor, or -1 with errno set (EEXIST for any existing name, a dangling link too).
  static int CreateExclusive(const std::string& path);

 private:
  void Fail(int error);

  std::string target_;
  std::string temporary_;  // empty once renamed or removed
  std::FILE* stream_ = nullptr;
  int slot_ = -1;  // the temporary's place in the table the signal handler empties
  int error_ = 0;
};

// The names of live temporaries are removed by the handler of SIGINT and SIGTERM, which then ends
// the program with 128 + the signal's number. The handler is installed with the first
// OutputFile; a signal the program ignores stays ignored. SIGXFSZ is ignored from then on, so a
// file-size limit fails a write (EFBIG) like a full disk instead of ending the program.

}  // namespace rt
