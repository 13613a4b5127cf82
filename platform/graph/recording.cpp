// Recording device: each call appended as text and drawn into the raster.
#include "platform/graph/recording.h"

namespace graph {

namespace {
// Values are joined by commas without spaces: {0, 0, 10, 5} gives "0,0,10,5", and an empty list
// gives an empty string.
std::string Args(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) {
    if (!s.empty()) s += ',';
    s += std::to_string(v);
  }
  return s;
}
}  // namespace

void RecordingDevice::InitGraph(int& driver, int& mode, const std::string&) {
  // The call is recorded even when it fails. A failure leaves driver, mode, colour, raster and
  // clock as they were.
  calls.push_back("InitGraph");
  result_ = failWith;
  if (result_ == grOk) {
    driver = 9;
    mode = 2;
    open_ = true;
    colour_ = 15;
    raster_.Clear();
    clock_.Reset();
  }
}

// The result is reported once; it reads grOk afterwards until InitGraph sets it again.
int RecordingDevice::GraphResult() {
  int r = result_;
  result_ = grOk;
  return r;
}

std::string RecordingDevice::GraphErrorMsg(int code) {
  return code == grOk ? "No error" : "Graphics hardware not detected";
}

void RecordingDevice::SetColor(int colour) {
  calls.push_back("SetColor(" + Args({colour}) + ")");
  // The raw number is kept; the raster draws with its low 4 bits.
  colour_ = colour;
}

void RecordingDevice::Line(int x1, int y1, int x2, int y2) {
  calls.push_back("Line(" + Args({x1, y1, x2, y2}) + ")");
  clock_.Drew(raster_.Line(x1, y1, x2, y2, colour_));
}

void RecordingDevice::ClearDevice() {
  calls.push_back("ClearDevice");
  // A clear is charged at the fill rate, and lines, outlines and text at the pixel rate, as the
  // screen does.
  clock_.Filled(raster_.Clear());
}

void RecordingDevice::Rectangle(int l, int t, int r, int b) {
  calls.push_back("Rectangle(" + Args({l, t, r, b}) + ")");
  clock_.Drew(raster_.Rectangle(l, t, r, b, colour_));
}

void RecordingDevice::Ellipse(int x, int y, int a0, int a1, int rx, int ry) {
  calls.push_back("Ellipse(" + Args({x, y, a0, a1, rx, ry}) + ")");
  clock_.Drew(raster_.Ellipse(x, y, a0, a1, rx, ry, colour_));
}

void RecordingDevice::OutTextXY(int x, int y, const std::string& text) {
  calls.push_back("OutTextXY(" + Args({x, y}) + ",\"" + text + "\")");
  clock_.Drew(raster_.Text(x, y, text, colour_));
}

void RecordingDevice::CloseGraph() {
  // CloseGraph is recorded only when graphics are open, so a second close adds nothing to calls.
  if (!open_) return;
  open_ = false;
  calls.push_back("CloseGraph");
}

int RecordingDevice::ReadKey() {
  calls.push_back("ReadKey");
  // ReadKey always answers Space.
  return ' ';
}

std::vector<std::string> RecordingDevice::Drawing() const {
  std::vector<std::string> out;
  for (const auto& c : calls) {
    // rfind(prefix, 0) == 0 tests whether c starts with prefix. InitGraph, CloseGraph and ReadKey
    // entries are left out.
    if (c.rfind("SetColor", 0) == 0 || c.rfind("Line", 0) == 0 || c == "ClearDevice" ||
        c.rfind("Rectangle", 0) == 0 || c.rfind("Ellipse", 0) == 0 || c.rfind("OutTextXY", 0) == 0)
      out.push_back(c);
  }
  return out;
}

}  // namespace graph
