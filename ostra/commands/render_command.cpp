// ostra render SCRIPT... -o OUT [options]: one script to a file or a folder, several to a folder.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "ostra/commands/option_bounds.h"
#include "ostra/commands/subcommand.h"
#include "ostra/output_rules.h"
#include "ostra/render.h"
#include "ostra/script_run.h"
#include "ostra/tool_error.h"
#include "platform/runtime/visible_text.h"

namespace ostra::commands {

namespace {

namespace fs = std::filesystem;

bool NamesFolder(const std::string& out) {
  return !out.empty() && (out.back() == '/' || fs::is_directory(out));
}

// Renders one script after another; the first failing script's code is the result.
int Render(const std::vector<std::string>& scripts, const std::string& out,
           const std::string& format, const RenderOptions& options) {
  std::vector<std::pair<std::string, OutputKind>> jobs;
  if (scripts.size() == 1 && !NamesFolder(out)) {
    const OutputKind kind = KindOf(out);
    if (kind == OutputKind::kFrames) {
      throw ToolError(kExitUsage,
                      out + ": OUT ends in .gif or .png, or names a folder (end it with /)");
    }
    jobs.emplace_back(out, kind);
  } else {
    if (!NamesFolder(out)) {
      throw ToolError(kExitUsage, out + ": several scripts need a folder for OUT (end it with /)");
    }
    for (const std::string& script : scripts) {
      const std::string stem = fs::path(ScriptFileName(script)).stem().string();
      if (scripts.size() == 1) {
        jobs.emplace_back(out, OutputKind::kFrames);
      } else if (format == "png") {
        jobs.emplace_back((fs::path(out) / (stem + ".png")).string(), OutputKind::kPng);
      } else if (format == "frames") {
        jobs.emplace_back((fs::path(out) / stem).string(), OutputKind::kFrames);
      } else {
        jobs.emplace_back((fs::path(out) / (stem + ".gif")).string(), OutputKind::kGif);
      }
    }
  }
  std::vector<std::string> inputs, outputs;
  for (const std::string& script : scripts) inputs.push_back(ScriptFileName(script));
  for (const auto& job : jobs) outputs.push_back(job.first);
  CheckOutputs(inputs, outputs);
  if (jobs.size() > 1 || jobs[0].second == OutputKind::kFrames) {
    std::error_code ec;
    fs::create_directories(out, ec);
  }
  int result = 0;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    int code = 0;
    try {
      code = RenderScript(scripts[i], jobs[i].first, jobs[i].second, options, std::cerr);
    } catch (const ToolError& e) {
      std::cerr << "ostra: " << rt::VisibleText(e.what()) << std::endl;
      code = e.code();
    }
    if (result == 0) result = code;
  }
  return result;
}

}  // namespace

Action SetUpRender(CLI::App& command) {
  struct Args {
    RenderOptions render;
    std::vector<std::string> scripts;
    std::string out, format = "gif";
  };
  auto a = std::make_shared<Args>();
  RenderOptions& render = a->render;
  command.add_option("SCRIPT", a->scripts, "the scripts (.m3d is added to a name without a dot)")
      ->required();
  command
      .add_option("-o,--output", a->out,
                  "OUT.gif (animated), OUT.png (the final picture) or a folder (numbered PNG "
                  "frames); with several scripts a folder, one file per script")
      ->required();
  command.add_option("--fps", render.fps, "frames a second, 1 to 50")
      ->check(Within(1, 50))
      ->capture_default_str();
  command
      .add_option("--speed", render.speed, "play this many times faster (0.5: slower), 0.01 to 100")
      ->check(Within(kSlowestSpeed, kFastestSpeed))
      ->capture_default_str();
  command.add_option("--scale", render.scale, "every pixel as N x N, 1 to 8")
      ->check(Within(1, 8))
      ->capture_default_str();
  command
      .add_option("--max-seconds", render.maxSeconds,
                  "stop a script after this many virtual seconds, 0.01 to 3600")
      ->check(Within(0.01, kMaxSecondsCeiling))
      ->capture_default_str();
  command.add_flag("--raw", render.raw, "the raw screen, flicker and all (F in the window)");
  command.add_flag("--quiet", render.quiet, "no progress line and no summary");
  command
      .add_option("--format", a->format,
                  "with several scripts: gif, png (final pictures) or frames")
      ->check(CLI::IsMember({"gif", "png", "frames"}))
      ->capture_default_str();
  return [a] {
    a->render.progress = !a->render.quiet && isatty(STDERR_FILENO);
    return Render(a->scripts, a->out, a->format, a->render);
  };
}

}  // namespace ostra::commands
