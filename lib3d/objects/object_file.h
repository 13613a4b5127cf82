// ObjectFile: a file of 6-byte Real48 records (or the same bytes in memory), read or written one
// record at a time, that remembers its last failure until the caller collects it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "lib3d/objects/io_result.h"
#include "numeric/real48.h"
#include "platform/runtime/output_file.h"

namespace obj {

class ObjectFile {
 public:
  ObjectFile() = default;
  ObjectFile(const ObjectFile&) = delete;
  ObjectFile& operator=(const ObjectFile&) = delete;
  ~ObjectFile();  // closes a file left open

  // Opens an existing regular file for reading; the system's code when that fails (a folder
  // gives EISDIR, a pipe or a device rt::NotRegularFileError()).
  IoResult Open(const std::string& name);
  // Starts a file for writing that replaces any file of that name when closed (through
  // rt::OutputFile: whole or not at all, never through a link). The system's code when that
  // fails; a pipe or a device at the name gives rt::NotRegularFileError(), a folder EISDIR.
  IoResult Create(const std::string& name);
  // Reads the records from bytes in memory instead of a file; the bytes outlive the reading.
  void OpenBytes(std::span<const std::uint8_t> bytes);
  // Closes the file; the system's code when the last buffered writes fail there. A file being
  // written replaces the old one only here, and only when every write succeeded.
  IoResult Close();

  // Reads the next record. A short one stores the bytes found at the start of `record`, leaves
  // the rest of it as it was, marks the stream and returns false.
  bool Read(num::Real48::Bytes& record);
  bool Read(num::Real48& value);
  // Appends one record; false (and the stream marked) when it could not be written whole.
  bool Write(num::Real48 value);

  // Marks the stream failed with a code of the reader's own checks. A later failure replaces
  // the code; a later success leaves it.
  void Fail(IoResult code) { mark_ = code; }
  bool Failed() const { return mark_ != kIoOk; }
  // The code of the last failure (kIoOk if none), clearing the mark.
  IoResult TakeResult();

 private:
  std::FILE* file_ = nullptr;               // a file being read
  std::unique_ptr<rt::OutputFile> output_;  // a file being written
  std::span<const std::uint8_t> bytes_;     // what OpenBytes gave and Read has not taken yet
  bool inMemory_ = false;
  IoResult mark_ = kIoOk;
};

// A compound file is the same stream of records: a child count, then object bodies.
using GroupFile = ObjectFile;

}  // namespace obj
