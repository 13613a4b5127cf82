// The page's C interface to the player: plain functions over numbers, texts and memory that the
// page's script calls. Times cross in milliseconds as doubles; pictures are 640 x 480 colour
// numbers, row by row, read straight from the module's memory.
#include <emscripten/emscripten.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "ostra/png_writer.h"
#include "ostra/render.h"
#include "platform/graph/palette.h"
#include "web/engine/player.h"

namespace {

web::Player& ThePlayer() {
  static web::Player player;
  return player;
}

graph::Nanos RealNow() {
  return static_cast<graph::Nanos>(emscripten_get_now() * 1e6);
}

int StateCode(web::Player::State state) {
  return static_cast<int>(state);
}

// Texts handed out stay valid until the next call that hands out a text.
const char* Hand(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

// What the last export reported (empty when all went well).
std::string& Report() {
  static std::string text;
  return text;
}

// The bytes of the last file read back for the page (an export).
std::string& Exported() {
  static std::string bytes;
  return bytes;
}

// Reads a written file back and removes it: its size, or -1 when it cannot be read.
double TakeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  Exported().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  in.close();
  std::remove(path.c_str());
  return static_cast<double>(Exported().size());
}

}  // namespace

extern "C" {

// The script file `script` (already in the working folder) rendered as `ostra render script -o
// NAME.gif` renders it with its default options; the GIF's size (read with ostra_exported), or
// -1 when it could not be made (the reason in ostra_export_report).
EMSCRIPTEN_KEEPALIVE double ostra_render_gif(const char* script) {
  std::ostringstream err;
  const std::string out = "export.gif";
  try {
    ostra::RenderOptions options;
    options.quiet = true;
    ostra::RenderScript(script, out, ostra::OutputKind::kGif, options, err);
  } catch (const std::exception& e) {
    err << e.what();
    Report() = err.str();
    return -1;
  }
  Report() = err.str();
  return TakeFile(out);
}

// The picture given as 640 x 480 colour numbers, as a PNG; its size, or -1.
EMSCRIPTEN_KEEPALIVE double ostra_write_png(const unsigned char* pixels) {
  graph::Raster picture;
  for (int y = 0; y < graph::Raster::kHeight; ++y) {
    for (int x = 0; x < graph::Raster::kWidth; ++x) {
      const int colour = pixels[y * graph::Raster::kWidth + x];
      if (colour != 0) picture.Line(x, y, x, y, colour);
    }
  }
  Report().clear();
  try {
    ostra::WritePng(picture, 1, "export.png");
  } catch (const std::exception& e) {
    Report() = e.what();
    return -1;
  }
  return TakeFile("export.png");
}

// The bytes of the last export.
EMSCRIPTEN_KEEPALIVE const char* ostra_exported() {
  return Exported().data();
}

// What the last export reported.
EMSCRIPTEN_KEEPALIVE const char* ostra_export_report() {
  return Report().c_str();
}

// A file into the working folder; 1 when written.
EMSCRIPTEN_KEEPALIVE int ostra_put_file(const char* name, const char* bytes, int size) {
  return web::Player::PutFile(name, std::string(bytes, static_cast<std::size_t>(size)));
}

// States: 0 playing, 1 waiting for the final key, 2 ended. fresh: a new script, at speed x1.
EMSCRIPTEN_KEEPALIVE int ostra_start(const char* name, const char* text, int fresh) {
  return StateCode(ThePlayer().Start(name, text, RealNow(), fresh != 0));
}

EMSCRIPTEN_KEEPALIVE int ostra_play(double sliceMs) {
  return StateCode(ThePlayer().Play(RealNow, RealNow() + static_cast<graph::Nanos>(sliceMs * 1e6)));
}

// Infinity (or any time past the clock's range) runs to the script's end.
EMSCRIPTEN_KEEPALIVE int ostra_run_to(double virtualMs) {
  const double ns = virtualMs * 1e6;
  const graph::Nanos t = ns < 9.2e18 ? static_cast<graph::Nanos>(ns) : INT64_MAX;
  return StateCode(ThePlayer().RunTo(t));
}

// Paced playing goes on from where the run stands.
EMSCRIPTEN_KEEPALIVE void ostra_resume() {
  ThePlayer().Resume(RealNow());
}

// A playback key, or the final key; the state after it.
EMSCRIPTEN_KEEPALIVE int ostra_key(int key) {
  ThePlayer().Key(key, RealNow());
  return StateCode(ThePlayer().state());
}

// The picture to show now, or null when it is the one shown last time.
EMSCRIPTEN_KEEPALIVE const unsigned char* ostra_present() {
  const graph::FrameKeeper::Frame frame = ThePlayer().screen().Present();
  return frame.fresh ? frame.picture->Row(0) : nullptr;
}

// The picture the player shows now, whether or not it was shown before (the timeline's).
EMSCRIPTEN_KEEPALIVE const unsigned char* ostra_shown() {
  return ThePlayer().screen().Present().picture->Row(0);
}

// The live screen, flicker and all.
EMSCRIPTEN_KEEPALIVE const unsigned char* ostra_live() {
  return ThePlayer().screen().raster().Row(0);
}

// 16 colours as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE const unsigned* ostra_palette() {
  return graph::kPalette.data();
}

EMSCRIPTEN_KEEPALIVE const char* ostra_title() {
  return Hand(ThePlayer().Title());
}

EMSCRIPTEN_KEEPALIVE const char* ostra_message() {
  return Hand(ThePlayer().Message());
}

EMSCRIPTEN_KEEPALIVE int ostra_error_line() {
  return ThePlayer().ErrorLine();
}

EMSCRIPTEN_KEEPALIVE int ostra_last_line() {
  return ThePlayer().LastLine();
}

EMSCRIPTEN_KEEPALIVE double ostra_virtual_ms() {
  return static_cast<double>(ThePlayer().screen().clock().Now()) / 1e6;
}

// The end of the memory in use: everything the player holds lies below it, so a copy of the
// memory up to here, put back later, returns the player to that moment (the timeline's snapshots).
EMSCRIPTEN_KEEPALIVE double ostra_memory_top() {
  return static_cast<double>(reinterpret_cast<std::uintptr_t>(sbrk(0)));
}

EMSCRIPTEN_KEEPALIVE double ostra_commands() {
  return static_cast<double>(ThePlayer().Commands());
}

}  // extern "C"
