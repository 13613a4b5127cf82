// Fuzz target: record files through the tables' loader. The first byte picks the table, the
// rest is the file. Whatever loads is searched by name and saved again: the whole records come
// back byte for byte, in the order they were read.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "macros/keyed_tables.h"
#include "macros/record_file.h"

namespace {

template <typename Table, typename Find>
void Check(std::string_view file, std::size_t recordSize, Find find) {
  kt::KeyedTables module;
  Table table(module, "T");
  const kt::IoResult loaded = table.LoadFile("in");
  const std::size_t whole = file.size() / recordSize * recordSize;
  if (loaded != (whole == file.size() ? kt::kIoOk : kt::kIoReadError)) __builtin_trap();
  if (static_cast<std::size_t>(table.Records().Count()) != file.size() / recordSize)
    __builtin_trap();
  find(table, "LINE");
  find(table, std::string_view(file.data(), file.size() < 30 ? file.size() : 30));
  if (table.SaveFile("out") != kt::kIoOk) __builtin_trap();
  if (fuzz::ReadFile("out") != file.substr(0, whole)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz::WriteFile("in", file);
  if (data[0] & 1) {
    Check<kt::MacroTable>(file, kt::RecordBytes<kt::MacroRecord>::kSize,
                          [](kt::MacroTable& t, std::string_view name) { t.FindName(name); });
  } else {
    Check<kt::ParamTable>(
        file, kt::RecordBytes<kt::ParamRecord>::kSize,
        [](kt::ParamTable& t, std::string_view name) { t.FindNameIndex(name, 1); });
  }
  return 0;
}
