// ostra: the toolkit's command line (render, check, import, export, info), parsed with CLI11.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "tools/ostra/check.h"
#include "tools/ostra/info.h"
#include "tools/ostra/model_import.h"
#include "tools/ostra/object_io.h"
#include "tools/ostra/render.h"
#include "tools/ostra/script_run.h"
#include "tools/ostra/tool_error.h"

namespace {

constexpr const char* kExitCodes =
    "Exit codes: 0 done; 1 usage; 3 a file cannot be read; 4 a model over the object files'\n"
    "limits; 5 the output cannot be written. render and check end with Zelmo's codes: 8 script\n"
    "not found, 100 script error, 200/205/207 arithmetic failures.";

namespace fs = std::filesystem;

// A trailing slash or an existing directory names a folder; an empty OUT never does.
bool NamesFolder(const std::string& out) {
  return !out.empty() && (out.back() == '/' || fs::is_directory(out));
}

// Renders one script after another; the first failing script's code is the result.
int Render(const std::vector<std::string>& scripts, const std::string& out,
           const std::string& format, const ostra::RenderOptions& options) {
  std::vector<std::pair<std::string, ostra::OutputKind>> jobs;
  // With one script and a file OUT, the extension picks the kind; kFrames means neither .gif nor
  // .png, which is rejected.
  if (scripts.size() == 1 && !NamesFolder(out)) {
    const ostra::OutputKind kind = ostra::KindOf(out);
    if (kind == ostra::OutputKind::kFrames) {
      throw ostra::ToolError(ostra::kExitUsage,
                             out + ": OUT ends in .gif or .png, or names a folder (end it with /)");
    }
    jobs.emplace_back(out, kind);
  } else {
    if (!NamesFolder(out)) {
      throw ostra::ToolError(ostra::kExitUsage,
                             out + ": several scripts need a folder for OUT (end it with /)");
    }
    // Jobs are pushed in script order, so jobs[i] pairs with scripts[i]. One script with a folder
    // gives numbered frames whatever --format says. Several scripts take the script's stem plus
    // the format's extension: a.m3d and b with png into dir/ give dir/a.png and dir/b.png.
    for (const std::string& script : scripts) {
      const std::string stem = fs::path(ostra::ScriptFileName(script)).stem().string();
      if (scripts.size() == 1) {
        jobs.emplace_back(out, ostra::OutputKind::kFrames);
      } else if (format == "png") {
        jobs.emplace_back((fs::path(out) / (stem + ".png")).string(), ostra::OutputKind::kPng);
      } else if (format == "frames") {
        jobs.emplace_back((fs::path(out) / stem).string(), ostra::OutputKind::kFrames);
      } else {
        jobs.emplace_back((fs::path(out) / (stem + ".gif")).string(), ostra::OutputKind::kGif);
      }
    }
    // Errors from creating the folder land in ec and are not checked here.
    std::error_code ec;
    fs::create_directories(out, ec);
  }
  int result = 0;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    int code = 0;
    // A ToolError is printed and becomes this script's code, and rendering goes on with the next
    // script.
    try {
      code = ostra::RenderScript(scripts[i], jobs[i].first, jobs[i].second, options, std::cerr);
    } catch (const ostra::ToolError& e) {
      std::cerr << "ostra: " << e.what() << std::endl;
      code = e.code();
    }
    // Keeps the first nonzero code; codes 0, 100 and 8 give 100.
    if (result == 0) result = code;
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"ostra: render Zelmo scripts without a display, import and inspect models", "ostra"};
  app.set_version_flag("--version", "ostra 3.0");
  // Exactly one subcommand must be given, or parsing fails.
  app.require_subcommand(1);
  app.footer(kExitCodes);

  ostra::InfoOptions info;
  std::string infoFile;
  auto* infoCmd =
      app.add_subcommand("info", "Show what an object (.3d2) or compound (.3ds) file holds");
  infoCmd->add_option("FILE", infoFile, "the object or compound file")->required();
  infoCmd->add_flag("--points", info.points, "list the points");
  infoCmd->add_flag("--edges", info.edges, "list the edges");
  infoCmd->add_flag("--json", info.json, "print JSON for tools");

  ostra::Placement placement;
  std::string model, importOut;
  std::vector<double> centre;
  bool split = false;
  auto* importCmd = app.add_subcommand(
      "import", "Bring in a model (OBJ, STL, PLY, OFF, glTF) as a .3d2 object or a .3ds compound");
  importCmd->add_option("MODEL", model, "the model file")->required();
  importCmd->add_option("OUT", importOut, "OUT.3d2 (one object) or OUT.3ds (a child per group)")
      ->required();
  importCmd->add_flag("--fit", placement.fit,
                      "centre the model in the view and scale its largest side to 500 units");
  importCmd->add_option("--scale", placement.scale, "multiply every coordinate (after --fit)")
      ->check(CLI::PositiveNumber);
  // "--centre 1,2,3" is split at commas and must give exactly three numbers.
  importCmd->add_option("--centre", centre, "move the model's middle to X,Y,Z")
      ->delimiter(',')
      ->expected(3);
  importCmd->add_flag("--split", split,
                      "spread a part over more than 255 points or edges over several children");

  std::string exportFile, exportOut;
  auto* exportCmd =
      app.add_subcommand("export", "Write an object or compound file as OBJ (v and l lines)");
  exportCmd->add_option("FILE", exportFile, "the object or compound file")->required();
  exportCmd->add_option("OUT", exportOut, "the OBJ file to write")->required();

  ostra::RenderOptions render;
  std::vector<std::string> scripts;
  std::string renderOut, format = "gif";
  auto* renderCmd = app.add_subcommand(
      "render", "Play scripts without a display and write what the window would have shown");
  renderCmd->add_option("SCRIPT", scripts, "the scripts (.m3d is added to a name without a dot)")
      ->required();
  renderCmd
      ->add_option("-o,--output", renderOut,
                   "OUT.gif (animated), OUT.png (the final picture) or a folder (numbered PNG "
                   "frames); with several scripts a folder, one file per script")
      ->required();
  // capture_default_str shows the value already in render.fps as the default in the help text.
  renderCmd->add_option("--fps", render.fps, "frames a second, 1 to 50")
      ->check(CLI::Range(1, 50))
      ->capture_default_str();
  renderCmd->add_option("--speed", render.speed, "play this many times faster (0.5: slower)")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  renderCmd->add_option("--scale", render.scale, "every pixel as N x N, 1 to 8")
      ->check(CLI::Range(1, 8))
      ->capture_default_str();
  renderCmd
      ->add_option("--max-seconds", render.maxSeconds,
                   "stop a script after this many virtual seconds")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  renderCmd->add_flag("--raw", render.raw, "the raw screen, flicker and all (F in the window)");
  renderCmd->add_flag("--quiet", render.quiet, "no progress line and no summary");
  renderCmd
      ->add_option("--format", format, "with several scripts: gif, png (final pictures) or frames")
      ->check(CLI::IsMember({"gif", "png", "frames"}))
      ->capture_default_str();

  std::string checkScript;
  double checkSeconds = 60;
  auto* checkCmd = app.add_subcommand(
      "check",
      "Run a script without a display or pacing; report its first error as FILE:LINE: message");
  checkCmd->add_option("SCRIPT", checkScript, "the script")->required();
  checkCmd->add_option("--max-seconds", checkSeconds, "stop after this many virtual seconds")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();

  // Help and version requests also arrive as ParseError. app.exit prints the message and returns 0
  // for them, and any other code becomes kExitUsage.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : ostra::kExitUsage;
  }

  try {
    if (*renderCmd) {
      // The progress line appears only when it is not silenced and stderr is a terminal.
      render.progress = !render.quiet && isatty(STDERR_FILENO);
      return Render(scripts, renderOut, format, render);
    } else if (*checkCmd) {
      return ostra::CheckScript(checkScript, checkSeconds, std::cerr);
    } else if (*infoCmd) {
      ostra::PrintInfo(infoFile, info, std::cout);
    } else if (*importCmd) {
      // The centre is copied only when given; otherwise placement keeps its own default.
      if (!centre.empty()) placement.centre = {centre[0], centre[1], centre[2]};
      const auto parts = ostra::ImportModel(model, placement);
      ostra::WriteObjectFile(parts, importOut, model, split);
    } else if (*exportCmd) {
      ostra::WriteObj(ostra::ReadObjectFile(exportFile), exportOut);
    }
  } catch (const ostra::ToolError& e) {
    std::cerr << "ostra: " << e.what() << std::endl;
    return e.code();
  }
  return 0;
}
