// ostra render SCRIPT... -o OUT [options]: one script to a file or a folder, several to a folder.
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "ostra/commands/option_bounds.h"
#include "ostra/commands/subcommand.h"
#include "ostra/output_rules.h"
#include "ostra/render.h"
#include "ostra/script_run.h"
#include "ostra/tool_error.h"
#include "ostra/work_pool.h"
#include "platform/runtime/visible_text.h"

namespace ostra::commands {

namespace {

namespace fs = std::filesystem;

// True when OUT ends in a slash, even if no such folder exists yet, or when OUT names an existing
// directory; an empty OUT is never a folder.
bool NamesFolder(const std::string& out) {
  return !out.empty() && (out.back() == '/' || fs::is_directory(out));
}

// Renders the scripts, up to options.jobs at once, all compressing on one pool; each script's
// reports are shown together, in the scripts' order. The first failing script's code is the
// result.
int Render(const std::vector<std::string>& scripts, const std::string& out,
           const std::string& format, const RenderOptions& options) {
  // Each job pairs an output path with its kind, in the same order as the scripts, so jobs[i] is
  // the target of script i.
  std::vector<std::pair<std::string, OutputKind>> jobs;
  // A single script with a file OUT writes straight to it, and KindOf picks the format from OUT; a
  // frames kind for a path that is not a folder is refused as a usage error.
  if (scripts.size() == 1 && !NamesFolder(out)) {
    const OutputKind kind = KindOf(out);
    if (kind == OutputKind::kFrames) {
      throw ToolError(
          kExitUsage,
          out + ": OUT ends in .gif, .mp4, .webm or .png, or names a folder (end it with /)");
    }
    jobs.emplace_back(out, kind);
  } else {
    if (!NamesFolder(out)) {
      throw ToolError(kExitUsage, out + ": several scripts need a folder for OUT (end it with /)");
    }
    // Into a folder, each script's file stem names its output: scripts a and b with --format mp4
    // give OUT/a.mp4 and OUT/b.mp4. A single script into a folder writes frames into the folder
    // itself, whatever --format says.
    for (const std::string& script : scripts) {
      const std::string stem = fs::path(ScriptFileName(script)).stem().string();
      if (scripts.size() == 1) {
        jobs.emplace_back(out, OutputKind::kFrames);
      } else if (format == "png") {
        jobs.emplace_back((fs::path(out) / (stem + ".png")).string(), OutputKind::kPng);
      } else if (format == "mp4" || format == "webm") {
        jobs.emplace_back((fs::path(out) / (stem + "." + format)).string(),
                          format == "mp4" ? OutputKind::kMp4 : OutputKind::kWebm);
      } else if (format == "frames") {
        jobs.emplace_back((fs::path(out) / stem).string(), OutputKind::kFrames);
      } else {
        jobs.emplace_back((fs::path(out) / (stem + ".gif")).string(), OutputKind::kGif);
      }
    }
  }
  // Every input and every output are checked together before any folder is made or any script is
  // played.
  std::vector<std::string> inputs, outputs;
  for (const std::string& script : scripts) inputs.push_back(ScriptFileName(script));
  for (const auto& job : jobs) outputs.push_back(job.first);
  CheckOutputs(inputs, outputs);
  // The folder is made only when it will be written into: several outputs, or one frames folder;
  // its error is not reported here.
  if (jobs.size() > 1 || jobs[0].second == OutputKind::kFrames) {
    std::error_code ec;
    fs::create_directories(out, ec);
  }
  const std::size_t n = scripts.size();
  // One pool exists only when more than one job is allowed, and every script shares it; otherwise
  // RenderScript gets a null pool.
  std::optional<WorkPool> pool;
  if (options.jobs > 1) pool.emplace(options.jobs);
  // codes and reports have one slot per script, and each script writes only its own, so neither
  // needs the lock.
  std::vector<int> codes(n, 0);
  std::vector<std::ostringstream> reports(n);
  // A ToolError from one script becomes that script's message and exit code, and the other scripts
  // still run.
  auto renderOne = [&](std::size_t i, std::ostream& err) {
    try {
      codes[i] = RenderScript(scripts[i], jobs[i].first, jobs[i].second, options, err,
                              pool ? &*pool : nullptr);
    } catch (const ToolError& e) {
      err << "ostra: " << rt::VisibleText(e.what()) << std::endl;
      codes[i] = e.code();
    }
  };
  // Played one after another, each script's reports go straight to standard error as it runs.
  if (n == 1 || options.jobs == 1) {
    for (std::size_t i = 0; i < n; ++i) renderOne(i, std::cerr);
  } else {
    // Each player thread takes the next script; reports wait for the scripts before them.
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<bool> done(n, false);
    std::size_t next = 0;
    std::vector<std::thread> players;
    // Never more threads than scripts: --jobs 8 with 3 scripts starts 3.
    for (std::size_t t = 0; t < std::min<std::size_t>(n, static_cast<std::size_t>(options.jobs));
         ++t) {
      players.emplace_back([&] {
        for (;;) {
          std::size_t i;
          {
            // Taking the next index under the lock gives each script to exactly one thread.
            std::lock_guard lock(mutex);
            if (next == n) return;
            i = next++;
          }
          renderOne(i, reports[i]);
          {
            // done is set under the lock the printing loop waits on, and all waiters are woken
            // after, so the loop cannot miss a finished script.
            std::lock_guard lock(mutex);
            done[i] = true;
          }
          finished.notify_all();
        }
      });
    }
    // Reports come out in script order: report 2 waits for script 2 even when script 3 finished
    // first. Unlocking before printing lets the players keep marking scripts done.
    for (std::size_t i = 0; i < n; ++i) {
      std::unique_lock lock(mutex);
      finished.wait(lock, [&] { return done[i]; });
      lock.unlock();
      std::cerr << reports[i].str() << std::flush;
    }
    // By now every player has found next == n and returned, so each join ends.
    for (std::thread& t : players) t.join();
  }
  // The first non-zero code in script order, not finishing order, is the result: codes 0, 3, 1
  // give 3.
  int result = 0;
  for (const int code : codes) {
    if (result == 0) result = code;
  }
  return result;
}

}  // namespace

// Every option binds into one shared Args that the returned action owns; each number is held to
// its range by Within before the action runs.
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
                  "OUT.gif (animated), OUT.mp4 or OUT.webm (video), OUT.png (the final picture) "
                  "or a folder (numbered PNG frames); with several scripts a folder, one file "
                  "per script")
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
  // Set before add_option, so capture_default_str shows this machine's core count in --help.
  render.jobs = WorkPool::Cores();
  command
      .add_option("--jobs", render.jobs,
                  "threads compressing frames and scripts played at once, 1 to 64 (default: the "
                  "machine's cores)")
      ->check(Within(1, 64))
      ->capture_default_str();
  // One range covers both codecs' limits, and no default is captured for --crf.
  command
      .add_option("--crf", render.crf,
                  "video quality, lower is better: MP4 0 to 51 (default 28), WebM 0 to 63 "
                  "(default 40)")
      ->check(Within(0, 63));
  command.add_flag("--lossless", render.lossless,
                   "WebM only: VP9 lossless, every colour exactly (larger)");
  CLI::Option* crop = command.add_flag(
      "--crop", render.crop,
      "only what the whole run draws and a margin around it (the script is played twice)");
  // needs(crop) makes --margin an error without --crop.
  command
      .add_option("--margin", render.margin,
                  "with --crop: screen pixels kept around what is drawn, 0 to " +
                      std::to_string(kWidestMargin))
      ->check(Within(0, kWidestMargin))
      ->needs(crop)
      ->capture_default_str();
  command.add_flag("--raw", render.raw, "the raw screen, flicker and all (F in the window)");
  command.add_flag("--quiet", render.quiet, "no progress line and no summary");
  command
      .add_option("--format", a->format,
                  "with several scripts: gif, mp4, webm, png (final pictures) or frames")
      ->check(CLI::IsMember({"gif", "mp4", "webm", "png", "frames"}))
      ->capture_default_str();
  return [a] {
    // A progress line only for a single script, without --quiet, when standard error is a
    // terminal; it is decided after parsing because it depends on the parsed values.
    a->render.progress = !a->render.quiet && isatty(STDERR_FILENO) && a->scripts.size() == 1;
    return Render(a->scripts, a->out, a->format, a->render);
  };
}

}  // namespace ostra::commands
