// One Zelmo run on the headless screen.
#include "ostra/script_run.h"

#include <filesystem>

#include "animator/file_name.h"
#include "animator/zelmo.h"

namespace ostra {

std::string ScriptFileName(const std::string& name) {
  std::string file = name;
  zelmo::AddDefaultExtension(file, "m3d");
  return file;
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
