// RecordFile: record images and the file operations under LoadFile and SaveFile.
#include "macros/record_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/runtime/regular_file.h"

namespace kt {

namespace {

// Low byte first. For example, 0x1234 is stored as 34 12.
void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

template <typename Record>
void EncodeCommon(const Record& r, std::uint8_t* p) {
  Put16(p + 0, static_cast<std::uint16_t>(r.KeyWord));
  p[2] = r.Name.Length;
  // All thirty name places are copied whatever Length says, so the characters past the name go to
  // the file as they stand.
  for (std::size_t i = 0; i < RecordName::kCapacity; ++i) {
    p[3 + i] = static_cast<std::uint8_t>(r.Name.Chars[i]);
  }
  Put16(p + 33, static_cast<std::uint16_t>(r.Word1));
  Put16(p + 35, r.Word2);
  Put16(p + 37, r.Word3);
}

template <typename Record>
void DecodeCommon(const std::uint8_t* p, Record& r) {
  // The two bytes are read back as a two's-complement signed word.
  r.KeyWord = static_cast<std::int16_t>(Get16(p + 0));
  r.Name.Length = p[2];
  for (std::size_t i = 0; i < RecordName::kCapacity; ++i) {
    r.Name.Chars[i] = static_cast<char>(p[3 + i]);
  }
  r.Word1 = static_cast<std::int16_t>(Get16(p + 33));
  r.Word2 = Get16(p + 35);
  r.Word3 = Get16(p + 37);
}

// The error number of a failed open: a missing file, a missing folder on the way, or refused.
IoResult OpenFailure(int error, const std::string& name) {
  switch (error) {
    case ENOENT: {
      // Splits a missing file from a missing folder. For "a/b.dat" with no folder "a", the result
      // is kIoPathNotFound. A bare name, or one whose folder exists, gives kIoFileNotFound. An
      // error while checking the folder counts as "not a folder".
      const std::filesystem::path folder = std::filesystem::path(name).parent_path();
      std::error_code ignored;
      if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        return kIoPathNotFound;
      }
      return kIoFileNotFound;
    }
    case ENOTDIR:
      return kIoPathNotFound;
    // Any other error number, 0 included, is reported as access denied.
    default:
      return kIoAccessDenied;
  }
}

}  // namespace

RecordImage<ParamRecord> Encode(const ParamRecord& r) {
  RecordImage<ParamRecord> b{};
  EncodeCommon(r, b.data());
  return b;
}

RecordImage<MacroRecord> Encode(const MacroRecord& r) {
  RecordImage<MacroRecord> b{};
  EncodeCommon(r, b.data());
  // Code goes out as its low word at 39 and its high word at 41. For example, 0x00020001 becomes
  // 01 00 02 00.
  Put16(b.data() + 39, static_cast<std::uint16_t>(r.Code));
  Put16(b.data() + 41, static_cast<std::uint16_t>(r.Code >> 16));
  return b;
}

void Decode(const RecordImage<ParamRecord>& b, ParamRecord& r) {
  DecodeCommon(b.data(), r);
}

void Decode(const RecordImage<MacroRecord>& b, MacroRecord& r) {
  DecodeCommon(b.data(), r);
  r.Code = Get16(b.data() + 39) | (std::uint32_t{Get16(b.data() + 41)} << 16);
}

RecordFile::~RecordFile() {
  // Dropping the output before Close means Close finds nothing to commit. Close then only closes a
  // file being read.
  output_.reset();  // a file left unclosed is abandoned: the old one stays
  Close();
}

IoResult RecordFile::OpenRead(const std::string& name) {
  Close();
  // Cleared first so that an open failing without setting errno reaches OpenFailure as 0.
  errno = 0;
  file_ = rt::OpenRegularFile(name);  // a pipe or a device is refused: 5
  return file_ ? kIoOk : OpenFailure(errno, name);
}

IoResult RecordFile::Create(const std::string& name) {
  Close();
  output_ = std::make_unique<rt::OutputFile>(name);
  if (!output_->Failed()) return kIoOk;
  // The error is taken before the output object that holds it is released.
  const int error = output_->Error();
  output_.reset();
  return OpenFailure(error, name);
}

IoResult RecordFile::Read(std::uint8_t* bytes, std::size_t size, bool& atEnd) {
  atEnd = false;
  if (!file_) return kIoReadError;
  const std::size_t got = std::fread(bytes, 1, size, file_);
  if (got == size) return kIoOk;
  // The end of the file counts only when no byte of the record arrived. A partial record at the
  // end is a read error.
  if (got == 0 && std::feof(file_)) {
    atEnd = true;
    return kIoOk;
  }
  return kIoReadError;
}

IoResult RecordFile::Write(const std::uint8_t* bytes, std::size_t size) {
  if (!output_) return kIoWriteError;
  return output_->Write(bytes, size) ? kIoOk : kIoWriteError;
}

IoResult RecordFile::Close() {
  if (output_) {
    // Commit decides whether the new file replaces the old one. The output is released whether or
    // not it succeeds.
    const int failed = output_->Commit();
    output_.reset();
    return failed ? kIoWriteError : kIoOk;
  }
  // With nothing open, Close succeeds, so it may be called again safely.
  if (!file_) return kIoOk;
  const int failed = std::fclose(file_);
  file_ = nullptr;
  // A failed fclose is reported as a write error, even for a file that was only being read.
  return failed ? kIoWriteError : kIoOk;
}

}  // namespace kt
