// Reaching the video module: its entry point already in the process (a program linked with the
// module, as the tests are), else libostra_video.so beside the program (the build tree), else in
// the module folder of an installation, found from the program's own place.
#include <string>

#include "ostra/tool_error.h"
#include "ostra/video_writer.h"

#ifdef OSTRA_HAVE_VIDEO
#include <dlfcn.h>

#include <filesystem>
#include <utility>
#endif

namespace ostra {

#ifndef OSTRA_HAVE_VIDEO

std::unique_ptr<VideoSink> OpenVideo(std::FILE*, const std::string& name, VideoFormat,
                                     const VideoOptions&) {
  throw ToolError(kExitUsage, name +
                                  ": video output is not built into this ostra (FFmpeg's "
                                  "libraries were missing when it was built); write a .gif");
}

#else

namespace {

namespace fs = std::filesystem;

using Entry = VideoSink* (*)(std::FILE*, const std::string&, VideoFormat, const VideoOptions&);
constexpr const char* kEntryName = "ostra_video_open";
constexpr const char* kModuleName = "libostra_video.so";

// The entry point, or null and why not. A loaded module stays for the process's life.
std::pair<Entry, std::string> Find() {
  if (void* linked = dlsym(RTLD_DEFAULT, kEntryName)) return {reinterpret_cast<Entry>(linked), ""};
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {nullptr, "cannot find the program's own folder: " + error.message()};
  const fs::path places[] = {program.parent_path(),
                             (program.parent_path() / OSTRA_MODULE_DIR).lexically_normal()};
  for (const fs::path& place : places) {
    const fs::path module = place / kModuleName;
    if (!fs::is_regular_file(module, error)) continue;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, dlerror()};
    if (void* entry = dlsym(handle, kEntryName)) return {reinterpret_cast<Entry>(entry), ""};
    return {nullptr, module.string() + " is not ostra's video module"};
  }
  return {nullptr, std::string("no ") + kModuleName + " in " + places[0].string() + " or " +
                       places[1].string()};
}

}  // namespace

std::unique_ptr<VideoSink> OpenVideo(std::FILE* file, const std::string& name, VideoFormat format,
                                     const VideoOptions& options) {
  static const std::pair<Entry, std::string> found = Find();  // once, whichever thread asks
  if (!found.first) {
    throw ToolError(kExitUsage, name + ": cannot load ostra's video encoder: " + found.second);
  }
  return std::unique_ptr<VideoSink>(found.first(file, name, format, options));
}

#endif

}  // namespace ostra
