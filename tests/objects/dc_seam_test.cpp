// The device-context build of the object library: Show, Hide and Draw take the context, draw
// with its pen, and leave the pen as they found it.
#include <gtest/gtest.h>

#include "lib3d/geometry/projection.h"
#include "lib3d/objects/wire_object.h"
#include "object_test_support.h"

namespace {

using Calls = std::vector<std::string>;

TEST(DcBuild, DrawShowAndHideOnTheContext) {
  std::string path = objtest::TempPath("dc_line.3d2");
  objtest::WriteBytes(path, objtest::LineFile());
  obj::WireObject o(path, 15);
  ASSERT_EQ(o.Load(), obj::kIoOk);
  o.MoveCentreTo(num::Real48(0), num::Real48(0), num::Real48(0));
  obj::draw::TestDc dc;
  geo::InitProjection(dc.projection);
  dc.viewport = {150, 150};  // a window's width and height
  o.Draw(dc);
  Calls line = {"MoveTo(74,75)", "LineTo(76,75)"};  // (-5, 5, 0) to (5, -5, 0.5)
  EXPECT_EQ(dc.calls, line);
  dc.calls.clear();
  o.Show(dc);
  o.Hide(dc);
  EXPECT_EQ(dc.calls, (Calls{"SelectObject(BLACK_PEN)", line[0], line[1], "SelectObject(pen0)",
                             "SelectObject(WHITE_PEN)", line[0], line[1], "SelectObject(pen0)"}));
  EXPECT_EQ(dc.pen, "pen0");
}

}  // namespace
