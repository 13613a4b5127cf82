// The example gallery: every script plays to its end without an error.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/animator/zelmo_run.h"

namespace {

class Examples : public ::testing::TestWithParam<const char*> {};

TEST_P(Examples, PlaysToItsEnd) {
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(OSTRA_EXAMPLES_DIR);
  ZelmoRun r = RunZelmoWith({GetParam()});
  std::filesystem::current_path(old);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out + r.err, "");
  EXPECT_GT(r.drawing.size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Gallery, Examples,
                         ::testing::Values("turning_box", "orbit", "robot", "colours",
                                           "projections", "loops_conditions", "macros"));

}  // namespace
