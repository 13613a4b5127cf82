// zelmo: plays an animation script in a window (or offscreen under QT_QPA_PLATFORM=offscreen).
#include <string>
#include <vector>

#include "animator/command_line.h"
#include "animator/file_name.h"
#include "animator/zelmo.h"
#include "platform/graph/screen_device.h"

namespace {

// "Zelmo - name.m3d" from the first plain argument, as the player will open it.
std::string Title(const std::vector<std::string>& args) {
  for (std::string arg : args) {
    if (arg.empty() || !zelmo::IsScriptArgument(arg)) continue;
    zelmo::AddDefaultExtension(arg, "m3d");
    return "Zelmo - " + arg;
  }
  return "Zelmo";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  graph::ScreenDevice screen(Title(args));
  return zelmo::RunZelmo(screen, args);
}
