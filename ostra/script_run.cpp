// One Zelmo run on the headless screen.
#include "ostra/script_run.h"

#include <filesystem>

#include "animator/file_name.h"
#include "animator/zelmo.h"
#include "ostra/tool_error.h"
#include "ostra/utf8_text.h"

namespace ostra {

std::string ScriptFileName(const std::string& name) {
  std::string file = name;
  zelmo::AddDefaultExtension(file, "m3d");
  return file;
}

void CheckScriptText(const std::string& name) {
  const std::string file = ScriptFileName(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  if (const long bad = FirstBadUtf8ByteOfFile(file); bad >= 0) {
    throw ToolError(kExitUnreadable,
                    file + ": not a script: not UTF-8 text (byte " + std::to_string(bad) + ")");
  }
}

int RunOnScreen(const std::string& name, graph::HeadlessScreen& screen, rt::Console console) {
  // Zelmo takes "/", "-" and "@" at the start of an argument for options and option files.
  std::string argument = name;
  if (!argument.empty() && argument[0] == '/') {
    argument = std::filesystem::path(argument)
                   .lexically_relative(std::filesystem::current_path())
                   .string();
  }
  if (!argument.empty() && (argument[0] == '-' || argument[0] == '@')) argument = "./" + argument;
  return zelmo::RunZelmo(screen, {argument}, console);
}

}  // namespace ostra
