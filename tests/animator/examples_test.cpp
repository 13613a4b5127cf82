// The example gallery: every script plays to its end, and its final picture matches its golden
// image (tests/animator/golden/<name>.png; OSTRA_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "platform/graph/palette.h"
#include "platform/graph/raster.h"
#include "tests/animator/zelmo_run.h"

namespace {

constexpr int kW = graph::Raster::kWidth, kH = graph::Raster::kHeight;

// Each pixel is a palette index, and only its low four bits are used; alpha is forced opaque so
// the values match the golden PNG once it is converted to RGB32.
QImage ToImage(const std::vector<std::uint8_t>& pixels) {
  QImage image(kW, kH, QImage::Format_RGB32);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      image.setPixel(x, y, 0xFF000000u | graph::kPalette[pixels[y * kW + x] & 0x0F]);
  return image;
}

class Examples : public ::testing::TestWithParam<const char*> {};

TEST_P(Examples, PlaysToItsEndAndMatchesItsGoldenPicture) {
  auto old = std::filesystem::current_path();
  // The script and its objects are found relative to the working directory, so the run happens
  // inside the examples folder, and the old directory comes back before any ASSERT can return
  // early.
  std::filesystem::current_path(OSTRA_EXAMPLES_DIR);
  ZelmoRun r = RunZelmoWith({GetParam()});
  std::filesystem::current_path(old);
  EXPECT_EQ(r.code, 0) << r.err;
  // A good run writes nothing on either stream.
  EXPECT_EQ(r.out + r.err, "");
  // This stops the test before ToImage reads past a short pixel buffer.
  ASSERT_EQ(r.pixels.size(), static_cast<size_t>(kW * kH));

  QImage picture = ToImage(r.pixels);
  std::string golden = std::string(OSTRA_GOLDEN_DIR) + "/" + GetParam() + ".png";
  const char* update = std::getenv("OSTRA_UPDATE_GOLDEN");
  // Only the exact value "1" writes the golden file, and then nothing is compared.
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(picture.save(QString::fromStdString(golden)));
    return;
  }
  QImage expected(QString::fromStdString(golden));
  ASSERT_FALSE(expected.isNull()) << "no golden picture " << golden;
  expected = expected.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) differing += picture.pixel(x, y) != expected.pixel(x, y);
  EXPECT_EQ(differing, 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Gallery, Examples,
                         ::testing::Values("turning_box", "orbit", "robot", "colours",
                                           "projections", "loops_conditions", "macros", "globe",
                                           "torus_knot", "wave"));

}  // namespace
