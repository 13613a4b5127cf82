// ObjectFile: records read through C stdio or from memory, written through rt::OutputFile, failures
// turned into IoResult codes.
#include "lib3d/objects/object_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/runtime/regular_file.h"

namespace obj {

namespace {

// The system's error number, or kIoUnknown when it left none that fits.
IoResult SystemCode() {
  int e = errno;
  // An errno outside 1 .. INT16_MAX, including 0 when nothing was set, gives kIoUnknown.
  return (e > 0 && e <= INT16_MAX) ? static_cast<IoResult>(e) : kIoUnknown;
}

}  // namespace

ObjectFile::~ObjectFile() {
  // An open input is closed here without reporting a result.
  if (file_) std::fclose(file_);
}  // an unclosed output_ is discarded: the old file stays

IoResult ObjectFile::Open(const std::string& name) {
  // The result of closing the previous input is dropped.
  if (file_) Close();
  inMemory_ = false;
  mark_ = kIoOk;
  // Cleared first so that a failure which sets no error number reports kIoUnknown.
  errno = 0;
  file_ = rt::OpenRegularFile(name);
  return file_ ? kIoOk : SystemCode();
}

IoResult ObjectFile::Create(const std::string& name) {
  if (file_) Close();
  mark_ = kIoOk;
  inMemory_ = false;
  output_ = std::make_unique<rt::OutputFile>(name);
  if (!output_->Failed()) return kIoOk;
  // The output's error number is routed through errno so that SystemCode maps it like any other.
  errno = output_->Error();
  output_.reset();
  return SystemCode();
}

void ObjectFile::OpenBytes(std::span<const std::uint8_t> bytes) {
  if (file_) Close();
  bytes_ = bytes;
  inMemory_ = true;
  mark_ = kIoOk;
}

IoResult ObjectFile::Close() {
  inMemory_ = false;
  if (output_) {
    // Commit's return value is taken as an error number, with 0 meaning the records were written.
    errno = output_->Commit();
    output_.reset();
    return errno != 0 ? SystemCode() : kIoOk;
  }
  if (!file_) return kIoOk;
  errno = 0;
  int failed = std::fclose(file_);
  file_ = nullptr;
  return failed ? SystemCode() : kIoOk;
}

bool ObjectFile::Read(num::Real48::Bytes& record) {
  if (inMemory_) {
    // A short remainder is still copied and consumed, so after a failed read nothing is left; with
    // 4 bytes left for a 6-byte record, got is 4.
    const std::size_t got = std::min(bytes_.size(), record.size());
    std::copy_n(bytes_.begin(), got, record.begin());
    bytes_ = bytes_.subspan(got);
    if (got == record.size()) return true;
    Fail(kIoReadPastEnd);
    return false;
  }
  if (!file_) {
    Fail(EBADF);
    return false;
  }
  errno = 0;
  std::size_t got = std::fread(record.data(), 1, record.size(), file_);
  if (got == record.size()) return true;
  // ferror separates a system error from a plain end of file; clearerr then resets the stream's
  // flags.
  Fail(std::ferror(file_) ? SystemCode() : kIoReadPastEnd);
  std::clearerr(file_);
  return false;
}

bool ObjectFile::Read(num::Real48& value) {
  // The record starts as the old value's bytes, so the bytes a short read does not reach keep
  // their old values in the result.
  num::Real48::Bytes record = value.ToBytes();
  bool whole = Read(record);
  value = num::Real48::FromBytes(record);
  return whole;
}

bool ObjectFile::Write(num::Real48 value) {
  if (!output_) {
    Fail(EBADF);
    return false;
  }
  num::Real48::Bytes record = value.ToBytes();
  if (output_->Write(record.data(), record.size())) return true;
  errno = output_->Error();
  Fail(SystemCode());
  return false;
}

IoResult ObjectFile::TakeResult() {
  // The mark is returned once and reset, so a second call reports kIoOk.
  IoResult r = mark_;
  mark_ = kIoOk;
  return r;
}

}  // namespace obj
