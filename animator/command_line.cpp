// Command line and option files.
#include "animator/command_line.h"

#include <cerrno>
#include <ostream>

#include "animator/file_name.h"
#include "animator/interpreter.h"
#include "animator/text_file.h"
#include "platform/runtime/program.h"

namespace zelmo {

namespace {

std::string Cut(const std::string& s) {
  return s.size() > kMaxLineLength ? s.substr(0, kMaxLineLength) : s;
}

// @file: each line is an option, so the first line of a non-empty file ends the program.
void ReadOptionFile(Interpreter& in, const std::string& name) {
  std::FILE* f = OpenTextFile(name);
  if (!f) ShowUsage(in);
  std::string line;
  bool more = ReadTextLine(f, line);
  std::fclose(f);
  if (more) RejectOption(in, line);
}

}  // namespace

std::string ParseCommandLine(Interpreter& in, const std::vector<std::string>& args) {
  std::string scriptName;
  bool found = false;
  for (const std::string& arg : args) {
    char first = arg.empty() ? '\0' : arg[0];
    if (first == '-' || first == '/') {
      RejectOption(in, arg);
    } else if (first == '@') {
      ReadOptionFile(in, arg.substr(1));
    } else {
      if (found) ShowUsage(in);
      scriptName = Cut(arg);
      found = true;
    }
  }
  if (!found) ShowUsage(in);
  return scriptName;
}

void RejectOption(Interpreter& in, const std::string& option) {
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
  out << "       Zelmo V3.0 - wireframe animation player, by the Ostra team\n";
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
    int n = errno;
    in.console.Err() << "Zelmo error - Input file " << scriptName << " open error : " << n
                     << std::endl;
    rt::Halt(kOpenErrorCode);
  }
  return f;
}

}  // namespace zelmo
