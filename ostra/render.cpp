// ostra render: sampling, delays, the outputs, progress and the closing report.
#include "ostra/render.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "animator/command_line.h"
#include "ostra/crop.h"
#include "ostra/gif_writer.h"
#include "ostra/png_writer.h"
#include "ostra/script_run.h"
#include "ostra/tool_error.h"
#include "ostra/video_writer.h"
#include "ostra/whole_file.h"
#include "ostra/work_pool.h"
#include "platform/runtime/visible_text.h"

namespace ostra {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  // Casting through unsigned char keeps tolower defined for bytes above 0x7F.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Size(std::int64_t bytes) {
  char buf[32];
  // Exact bytes below 10240, whole kibibytes below 10 MiB, then mebibytes to one decimal: 9000
  // gives "9000 bytes", 15000 gives "14 KB" because the division truncates, and 15000000 gives
  // "14.3 MB".
  if (bytes < 10 * 1024) {
    std::snprintf(buf, sizeof buf, "%lld bytes", static_cast<long long>(bytes));
  } else if (bytes < 10 * 1024 * 1024) {
    std::snprintf(buf, sizeof buf, "%lld KB", static_cast<long long>(bytes / 1024));
  } else {
    std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  }
  return buf;
}

std::string Seconds(graph::Nanos t) {
  char buf[32];
  // Virtual nanoseconds shown as seconds to one decimal: 2345000000 gives "2.3".
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(t) / 1e9);
  return buf;
}

// Where the samples go: the GIF, the folder of frames, or only the last picture.
class Output {
 public:
  Output(const std::string& script, const std::string& out, OutputKind kind,
         const RenderOptions& options, const graph::DirtyBox& crop, WorkPool* pool)
      : out_(out),
        kind_(kind),
        scale_(options.scale),
        crop_(crop),
        stem_(fs::path(script).stem().string()) {
    // Videos and GIFs open their WholeFile here and write into its stream as samples arrive; a
    // folder of frames is made now; a PNG opens nothing until Finish. stem_ names the frame files:
    // a script "shows/boxes.m3d" gives "boxes".
    const int scale = options.scale;
    if (kind == OutputKind::kMp4 || kind == OutputKind::kWebm) {
      VideoOptions video;
      video.fps = options.fps;
      video.scale = scale;
      video.crf = options.crf;
      video.lossless = options.lossless;
      video.threads = options.jobs;
      video.crop = crop;
      file_.emplace(out);
      video_ = OpenVideo(file_->Stream(), out,
                         kind == OutputKind::kMp4 ? VideoFormat::kMp4 : VideoFormat::kWebm, video);
    } else if (kind == OutputKind::kGif) {
      file_.emplace(out);
      gif_ = std::make_unique<GifWriter>(file_->Stream(), out, scale, pool, crop);
    } else if (kind == OutputKind::kFrames) {
      std::error_code ec;
      fs::create_directories(out, ec);
      // The result is checked rather than ec alone: an existing folder is accepted, and a path
      // that exists as a plain file fails here.
      if (!fs::is_directory(out)) {
        throw ToolError(kExitUnwritable, out + ": cannot make the folder: " + ec.message());
      }
    }
  }

  void Frame(const graph::Raster& picture, long sample, int hundredths,
             const graph::DirtyBox& changed) {
    // Each sample goes to one writer at most; hundredths matters only to the GIF, and a PNG output
    // only counts the sample.
    ++samples_;
    if (gif_) {
      gif_->Add(picture, hundredths, changed);
    } else if (video_) {
      video_->Add(picture);
    } else if (kind_ == OutputKind::kFrames) {
      char name[32];
      // Sample 7 of boxes.m3d becomes "boxes-00007.png"; bytes_ sums the sizes of all frames
      // written.
      std::snprintf(name, sizeof name, "-%05ld.png", sample);
      bytes_ += WritePng(picture, scale_, (fs::path(out_) / (stem_ + name)).string(), crop_);
    }
  }

  // Writes what is still to write; the final picture is the PNG output's one picture.
  void Finish(const graph::Raster& final) {
    // The writer's trailing data goes out before Commit, so the committed file holds the finished
    // GIF or video.
    if (gif_) {
      gif_->Finish();
      file_->Commit();
    } else if (video_) {
      video_->Finish();
      file_->Commit();
    } else if (kind_ == OutputKind::kPng) {
      bytes_ = WritePng(final, scale_, out_, crop_);
    }
  }

  // A PNG output reports 0 until Finish has written its one file.
  std::int64_t Bytes() const { return gif_ ? gif_->Bytes() : video_ ? video_->Bytes() : bytes_; }
  long Samples() const { return samples_; }
  // What a reader is told was written: "123 frames (45 distinct)", "the final picture".
  std::string Written() const {
    if (kind_ == OutputKind::kPng) return "the final picture";
    std::string s = std::to_string(samples_) + " frames";
    if (gif_) s += " (" + std::to_string(gif_->Frames()) + " distinct)";
    return s;
  }

 private:
  std::string out_;
  OutputKind kind_;
  int scale_;
  graph::DirtyBox crop_;
  std::string stem_;
  std::optional<WholeFile> file_;
  std::unique_ptr<GifWriter> gif_;
  std::unique_ptr<VideoSink> video_;
  std::int64_t bytes_ = 0;
  long samples_ = 0;
};

// The progress line, redrawn at most five times a second.
class Progress {
 public:
  Progress(bool on, std::string name, std::ostream& err)
      : on_(on), name_(std::move(name)), err_(err) {}
  void Show(long frames, graph::Nanos virtualNow, std::int64_t bytes) {
    if (!on_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first call always draws; after that, a call within 200 ms of the last drawn line is
    // dropped, so the last sample may go unshown.
    if (shown_ && now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    shown_ = true;
    // The carriage return goes back to the line's start and ESC [K erases whatever a longer
    // earlier line left after it.
    err_ << "\r" << name_ << ": " << frames << " frames, " << Seconds(virtualNow) << " s, "
         << Size(bytes) << "\x1b[K" << std::flush;
  }
  void Clear() {
    if (on_ && shown_) err_ << "\r\x1b[K" << std::flush;
  }

 private:
  bool on_;
  std::string name_;
  std::ostream& err_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

OutputKind KindOf(const std::string& out) {
  // Compared lowercased, so "OUT.GIF" is a GIF; a name with no ending, such as "frames", is a
  // folder.
  const std::string ext = Lower(fs::path(out).extension().string());
  if (ext == ".gif") return OutputKind::kGif;
  if (ext == ".png") return OutputKind::kPng;
  if (ext == ".mp4") return OutputKind::kMp4;
  if (ext == ".webm") return OutputKind::kWebm;
  return OutputKind::kFrames;
}

long StartHundredths(long sample, int fps) {
  // Truncating division: at 30 a second, samples 0 to 3 start at 0, 3, 6 and 10 hundredths.
  return sample * 100 / fps;
}

namespace {

// The sampling both plays of a render share: virtual nanoseconds between samples, and where the
// run is stopped.
double SamplePeriod(const RenderOptions& options) {
  // At 30 samples a second and speed 2, one sample spans 1e9 / 30 * 2, about 66.7 million virtual
  // nanoseconds.
  return 1e9 / options.fps * options.speed;
}
graph::Nanos Bound(const RenderOptions& options) {
  // maxSeconds 60 gives 60000000000 nanoseconds, rounded to the nearest.
  return static_cast<graph::Nanos>(std::llround(options.maxSeconds * 1e9));
}

// The rectangle a cropped render writes: the script played once with the same sampling and no
// output, its texts and reports dropped (the real run shows them), every sample's drawn pixels
// gathered. A script that cannot be opened or read draws nothing; the real run says why.
graph::DirtyBox CropOf(const std::string& script, const RenderOptions& options) {
  // Without crop the script is played only once.
  if (!options.crop) return graph::DirtyBox::Whole();
  DrawnArea drawn;
  graph::HeadlessScreen screen(
      SamplePeriod(options), Bound(options), options.raw,
      [&](const graph::Raster& picture, std::int64_t, const graph::DirtyBox& changed) {
        drawn.Add(picture, changed);
      });
  std::ostringstream silent;
  // A stream with badbit set discards everything written to it, so both of Zelmo's streams go
  // nowhere.
  silent.setstate(std::ios::badbit);
  RunOnScreen(script, screen, rt::Console(silent, silent));
  // Finished with the same argument as the real run, so the pictures gathered are the ones the
  // real run samples.
  screen.Finish(static_cast<std::int64_t>(options.fps) * kHoldSeconds);
  return CropRectangle(drawn.Box(), options.margin);
}

}  // namespace

int RenderScript(const std::string& script, const std::string& out, OutputKind kind,
                 const RenderOptions& options, std::ostream& err, WorkPool* pool) {
  std::optional<WorkPool> own;
  // own is declared before output, so the pool it makes outlives the GIF writer that may use it;
  // with jobs 1 and no pool handed in, pool stays null.
  if (!pool && options.jobs > 1) pool = &own.emplace(options.jobs);
  const graph::DirtyBox crop = CropOf(script, options);
  Output output(ScriptFileName(script), out, kind, options, crop, pool);
  Progress progress(options.progress, rt::VisibleText(ScriptFileName(script)), err);

  // The callback cannot name screen while screen is being built, so it reads the virtual clock
  // through screenPtr, which is set just after construction and before the script runs.
  graph::HeadlessScreen* screenPtr = nullptr;
  graph::HeadlessScreen screen(
      SamplePeriod(options), Bound(options), options.raw,
      [&](const graph::Raster& picture, std::int64_t sample, const graph::DirtyBox& changed) {
        const long k = static_cast<long>(sample);
        output.Frame(
            picture, k,
            static_cast<int>(StartHundredths(k + 1, options.fps) - StartHundredths(k, options.fps)),
            changed);
        progress.Show(output.Samples(), screenPtr->Now(), output.Bytes());
      });
  screenPtr = &screen;

  const int code = RunOnScreen(script, screen, rt::Console(std::cout, err));
  // output.Finish is skipped here, so nothing is committed for a script that could not be opened
  // or a usage error.
  if (code == zelmo::kOpenErrorCode || code == zelmo::kUsageCode) {
    progress.Clear();
    return code;  // Zelmo has said why; there is nothing to show
  }
  // Read before screen.Finish, so the summary's virtual seconds leave out the hold.
  const graph::Nanos end = screen.Now();
  screen.Finish(static_cast<std::int64_t>(options.fps) * kHoldSeconds);
  output.Finish(screen.raster());
  progress.Clear();

  const std::string name = rt::VisibleText(ScriptFileName(script));
  const std::string shownOut = rt::VisibleText(out);
  // Reported whatever the exit code, and even with quiet set.
  if (screen.HitBound()) {
    err << "ostra: " << name << ": stopped at the bound of " << options.maxSeconds
        << " virtual seconds (--max-seconds)" << std::endl;
  }
  // A run that ended in an error still reports what was written, with or without quiet.
  if (code != 0) {
    err << "ostra: " << name << ": " << output.Written() << " up to the error written to "
        << shownOut << std::endl;
  } else if (!options.quiet) {
    err << "ostra: " << name << ": " << output.Written() << ", " << Seconds(end)
        << " virtual seconds, written to " << shownOut << " (" << Size(output.Bytes()) << ")"
        << std::endl;
  }
  return code;
}

}  // namespace ostra
