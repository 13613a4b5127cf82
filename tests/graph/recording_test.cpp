// The recorder: the call log as before, and the same calls drawn into its raster.
#include <gtest/gtest.h>

#include "platform/graph/graph.h"
#include "platform/graph/recording.h"
#include "tests/graph/raster_picture.h"

namespace {

TEST(RecordingDevice, LogsCallsAndDrawsThemInTheCurrentColour) {
  graph::RecordingDevice rec;
  graph::Device& g = rec;
  int driver = graph::kDetect, mode = 0;
  g.InitGraph(driver, mode, "");
  g.Line(0, 0, 3, 0);
  // Only the low four bits of 20 draw, so the rectangle shows as colour 4.
  g.SetColor(20);
  g.Rectangle(0, 2, 2, 4);
  // The dash is an 8x8 glyph in colour 4 starting at column 8, with pixels at columns 8 to 12 of
  // row 3.
  g.OutTextXY(8, 0, "-");
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"InitGraph", "Line(0,0,3,0)", "SetColor(20)",
                                                 "Rectangle(0,2,2,4)", "OutTextXY(8,0,\"-\")"}));
  EXPECT_EQ(PictureOf(rec.raster(), 0, 0, 13, 5),
            (std::vector<std::string>{"FFFF.........", ".............", "444..........",
                                      "4.4.....44444", "444.........."}));
}

}  // namespace
