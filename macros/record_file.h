// RecordFile: the tables' file of fixed-size records, little-endian, no header and no count;
// a ParamRecord takes 39 bytes, a MacroRecord 43. File failures come back as IoResult codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "macros/records.h"
#include "platform/runtime/io_result.h"
#include "platform/runtime/output_file.h"

namespace kt {

// Result of a file operation: the system's one file result (0 success, otherwise an I/O error
// number).
using rt::IoResult;
using rt::kIoAccessDenied;
using rt::kIoFileNotFound;
using rt::kIoOk;
using rt::kIoPathNotFound;
using rt::kIoReadError;
using rt::kIoWriteError;

// One record's bytes in the file.
template <typename Record>
struct RecordBytes;
template <>
struct RecordBytes<ParamRecord> {
  static constexpr std::size_t kSize = 39;
};
template <>
struct RecordBytes<MacroRecord> {
  static constexpr std::size_t kSize = 43;
};

template <typename Record>
using RecordImage = std::array<std::uint8_t, RecordBytes<Record>::kSize>;

// Offset 0 key word, 2 name length, 3 thirty name places, 33 Word1, 35 Word2, 37 Word3,
// 39 (MacroRecord) Code: offset word, then segment word.
RecordImage<ParamRecord> Encode(const ParamRecord& r);
RecordImage<MacroRecord> Encode(const MacroRecord& r);
// Every byte is kept as read, the name length byte too.
void Decode(const RecordImage<ParamRecord>& b, ParamRecord& r);
void Decode(const RecordImage<MacroRecord>& b, MacroRecord& r);

// An open record file; closed on destruction.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  IoResult OpenRead(const std::string& name);
  // A new file that replaces any file of that name at Close, whole, and only when every write
  // succeeded (a full disk keeps the old file); a link at the name is replaced, never followed;
  // a pipe or a device there is refused (5).
  IoResult Create(const std::string& name);
  // Reads the next record of size bytes: kIoOk, or kIoReadError; atEnd set when no byte is left.
  IoResult Read(std::uint8_t* bytes, std::size_t size, bool& atEnd);
  IoResult Write(const std::uint8_t* bytes, std::size_t size);
  IoResult Close();

 private:
  std::FILE* file_ = nullptr;               // a file being read
  std::unique_ptr<rt::OutputFile> output_;  // a file being written
};

}  // namespace kt
