// Command line and option files.
#include "animator/command_line.h"

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "animator/file_lookup.h"
#include "animator/file_name.h"
#include "animator/interpreter.h"
#include "animator/text_file.h"
#include "platform/runtime/program.h"
#include "platform/runtime/version.h"
#include "platform/runtime/visible_text.h"

namespace zelmo {

namespace {

// Keeps at most kMaxLineLength characters; shorter names pass unchanged.
std::string Cut(const std::string& s) {
  return s.size() > kMaxLineLength ? s.substr(0, kMaxLineLength) : s;
}

// @file: each line is an option, so the first line of a non-empty file ends the program.
void ReadOptionFile(Interpreter& in, const std::string& name) {
  // A missing or unreadable option file ends the program with the usage text; ShowUsage does not
  // return, so the fclose below never sees a null file.
  std::FILE* f = OpenTextFile(name);
  if (!f) ShowUsage(in);
  std::string line;
  bool more = ReadTextLine(f, line);
  std::fclose(f);
  // No option is defined, so the first line read is rejected whatever it says; an empty file
  // changes nothing.
  if (more) RejectOption(in, line);
}

bool IsFile(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

}  // namespace

bool IsScriptArgument(const std::string& arg) {
  // An empty argument counts as the script, which also keeps ParseCommandLine from reading arg[0]
  // of an empty string.
  if (arg.empty()) return true;
  // For example "/home/demos/robot" is a script when robot or robot.m3d exists there; otherwise it
  // is taken as an option and rejected.
  if (arg[0] == '/') return IsFile(arg) || IsFile(arg + ".m3d");
  return arg[0] != '-' && arg[0] != '@';
}

std::string ParseCommandLine(Interpreter& in, const std::vector<std::string>& args) {
  std::string scriptName;
  bool found = false;
  for (const std::string& arg : args) {
    if (IsScriptArgument(arg)) {
      // A second plain argument is a usage error, so at most one script name comes back.
      if (found) ShowUsage(in);
      scriptName = Cut(arg);
      found = true;
    } else if (arg[0] == '@') {
      ReadOptionFile(in, arg.substr(1));
    } else {
      RejectOption(in, arg);
    }
  }
  if (!found) ShowUsage(in);
  return scriptName;
}

void RejectOption(Interpreter& in, const std::string& option) {
  // A lone "-" or "/" has no second character and gets the error line; "-h" or "/H" shows only the
  // usage.
  char letter = option.size() >= 2 ? option[1] : '\0';
  if (letter != 'h' && letter != 'H') {
    in.console.Err() << "Zelmo .M3D Animator Program parameter error\n" << std::endl;
  }
  ShowUsage(in);
}

void ShowUsage(Interpreter& in) {
  in.device.CloseGraph();
  std::ostream& out = in.console.Out();
  out << "\n";
  out << "       Zelmo V" << rt::kVersion << " - wireframe animation player, by the Ostra team\n";
  out << "       Copyright (c) 2026 the Ostra developers\n";
  out << "usage: Zelmo [e-options] input-file [e-options]\n";
  out << "e-options:   @optfile - file of options\n";
  out << "             options  - options displayed below\n";
  out << "options: /      /       - Non defined for this version\n";
  out << "\n";
  out << "Notice - in option files, place each option in a line by itself.\n";
  out << "\n";
  out.flush();
  rt::Halt(kUsageCode);
}

std::FILE* OpenScript(Interpreter& in, std::string& scriptName) {
  AddDefaultExtension(scriptName, "m3d");
  std::FILE* f = OpenTextFile(scriptName);
  if (!f) {
    // The error of the name as written is kept, so the report below names that failure rather than
    // one from the lookup.
    const int asWritten = errno;
    // Only a different name is retried: "demo" has become "demo.m3d", and a lone "DEMO.M3D" in
    // that folder is opened and becomes scriptName.
    if (auto found = FindFile(scriptName, "m3d"); found && *found != scriptName) {
      f = OpenTextFile(*found);
      if (f) scriptName = *found;
    }
    if (!f) errno = asWritten;
  }
  if (!f) {
    int n = errno;
    in.console.Err() << "Zelmo error - Input file " << rt::VisibleText(scriptName)
                     << " open error : " << n << std::endl;
    rt::Halt(kOpenErrorCode);
  }
  return f;
}

}  // namespace zelmo
