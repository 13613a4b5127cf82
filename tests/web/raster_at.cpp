// raster_at: plays a script on the recorder up to a virtual time and writes the screen there, so
// another build's picture at that time (the web page's) can be checked against the program's.
//   raster_at <script> <milliseconds> <out.pgm>
// The screen is taken just before the first command that starts at or after the time, or when
// the script waits for its final key if that comes first. The PGM holds colour numbers 0..15.
#include <cstdio>
#include <fstream>
#include <string>

#include "animator/zelmo.h"
#include "platform/graph/recording.h"
#include "platform/runtime/program.h"

namespace {

class ScreenAt : public graph::RecordingDevice {
 public:
  explicit ScreenAt(graph::Nanos t) : t_(t) {}

  void CountCommand() override {
    if (clock().Now() >= t_) {
      Take();
      rt::Halt(0);
    }
    RecordingDevice::CountCommand();
  }
  int ReadKey() override {
    Take();
    return RecordingDevice::ReadKey();
  }
  bool Taken() const { return taken_; }
  const graph::Raster& Picture() const { return picture_; }

 private:
  void Take() {
    if (taken_) return;
    picture_ = raster();
    taken_ = true;
  }

  graph::Nanos t_;
  bool taken_ = false;
  graph::Raster picture_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "Usage: raster_at <script> <milliseconds> <out.pgm>\n");
    return 1;
  }
  ScreenAt screen(static_cast<graph::Nanos>(std::stod(argv[2]) * 1e6));
  const int code = zelmo::RunZelmo(screen, {argv[1]});
  if (!screen.Taken()) {
    std::fprintf(stderr, "raster_at: the script ended with code %d before the time\n", code);
    return 2;
  }
  std::ofstream out(argv[3], std::ios::binary);
  out << "P5\n" << graph::Raster::kWidth << ' ' << graph::Raster::kHeight << "\n15\n";
  for (int y = 0; y < graph::Raster::kHeight; ++y)
    out.write(reinterpret_cast<const char*>(screen.Picture().Row(y)), graph::Raster::kWidth);
  return out ? 0 : 1;
}
