// One Zelmo run on the headless screen.
#include "tools/ostra/script_run.h"

#include <filesystem>

#include "animator/file_name.h"
#include "animator/zelmo.h"
#include "tools/ostra/tool_error.h"
#include "tools/ostra/utf8_text.h"

namespace ostra {

namespace {

// The offset of the first byte that breaks UTF-8, or -1.
long FirstBadByte(const std::string& text) {
  // Reading the bytes as unsigned lets the lead-byte tests compare against 0x80 and the shifts
  // below without sign extension.
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const long n = static_cast<long>(text.size());
  for (long i = 0; i < n;) {
    const unsigned char c = s[i];
    // more is the count of continuation bytes the lead byte promises: 0 for ASCII, 1 for 110xxxxx,
    // 2 for 1110xxxx, 3 for 11110xxx, and -1 for anything else; for example 0xE2 >> 4 == 0xE gives
    // 2.
    int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A NUL byte also counts as bad, as do 0xC0 and 0xC1 and any lead byte above 0xF4.
    if (c == 0 || more < 0 || c == 0xC0 || c == 0xC1 || c > 0xF4) return i;
    // This catches a sequence cut off by the end of the text: with n = 3, a lead 0xC3 at i = 2
    // needs byte 3, and 2 + 1 >= 3 returns 2.
    if (i + more >= n && more > 0) return i;
    for (int k = 1; k <= more; ++k) {
      // Each promised byte must have the form 10xxxxxx.
      if ((s[i + k] & 0xC0) != 0x80) return i;
    }
    i += more + 1;
  }
  return -1;
}

}  // namespace

std::string ScriptFileName(const std::string& name) {
  std::string file = name;
  zelmo::AddDefaultExtension(file, "m3d");
  return file;
}

void CheckScriptText(const std::string& name) {
  const std::string file = ScriptFileName(name);
  std::error_code ec;
  // The error_code overload keeps filesystem errors from throwing, so a missing or non-regular
  // file returns here without any check.
  if (!std::filesystem::is_regular_file(file, ec)) return;
  // bad is the offset of the first bad byte, and it is shown in the message.
  if (const long bad = FirstBadUtf8ByteOfFile(file); bad >= 0) {
    throw ToolError(kExitUnreadable,
                    file + ": not a script: not UTF-8 text (byte " + std::to_string(bad) + ")");
  }
}

int RunOnScreen(const std::string& name, HeadlessScreen& screen, rt::Console console) {
  // Zelmo takes "/", "-" and "@" at the start of an argument for options and option files.
  std::string argument = name;
  // An absolute path would start with "/", so it is rewritten relative to the current folder; for
  // example "/home/u/a.m3d" run from "/home" becomes "u/a.m3d".
  if (!argument.empty() && argument[0] == '/') {
    argument = std::filesystem::path(argument)
                   .lexically_relative(std::filesystem::current_path())
                   .string();
  }
  // A "./" prefix hides a leading option character, so "-a.m3d" becomes "./-a.m3d" and names the
  // same file.
  if (!argument.empty() && (argument[0] == '-' || argument[0] == '@')) argument = "./" + argument;
  return zelmo::RunZelmo(screen, {argument}, console);
}

}  // namespace ostra
