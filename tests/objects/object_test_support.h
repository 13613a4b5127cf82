// Test support for the object library: record files in a temporary folder, and a fixture with
// the 640 x 480 projection and a recording screen installed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "lib3d/geometry/projection.h"
#include "lib3d/objects/draw_target.h"
#include "numeric/real48.h"
#include "platform/graph/graph.h"
#include "platform/graph/recording.h"

namespace objtest {

using Bytes = std::vector<std::uint8_t>;

// A path of the temporary folder owned by the running test (tests run in parallel processes).
inline std::string TempPath(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string owner = test ? std::string(test->test_suite_name()) + "." + test->name() : "none";
  for (char& c : owner) {
    if (c == '/') c = '_';
  }
  return ::testing::TempDir() + "ostra_objects_" + owner + "_" + name;
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each value as one 6-byte record.
inline Bytes Records(std::initializer_list<double> values) {
  Bytes out;
  for (double v : values) {
    num::Real48::Bytes b = num::Real48(v).ToBytes();
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The 60-byte single line from (0, 0, 0) to (10, -10, 0.5), byte for byte.
inline Bytes LineFile() {
  return {0x82, 0, 0,    0, 0,    0, 0, 0, 0,    0,    0,    0, 0, 0, 0,    0,    0,    0, 0, 0,
          0,    0, 0,    0, 0x84, 0, 0, 0, 0,    0x20, 0x84, 0, 0, 0, 0,    0xa0, 0x80, 0, 0, 0,
          0,    0, 0x81, 0, 0,    0, 0, 0, 0x81, 0,    0,    0, 0, 0, 0x82, 0,    0,    0, 0, 0};
}

#ifndef OSTRA_TEST_DC_BUILD
// The parallel projection on a 640 x 480 screen, drawing recorded.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    geo::InitProjection(projection);
    viewport = {639, 479};
  }
  // The drawing calls since the last Take.
  std::vector<std::string> Take() {
    std::vector<std::string> calls = screen.Drawing();
    screen.calls.clear();
    return calls;
  }

  graph::RecordingDevice screen;
  geo::Projection projection;
  geo::Viewport viewport;
  obj::draw::Screen target{screen, projection, viewport};  // what Show, Hide and Draw draw on
};
#endif

}  // namespace objtest
