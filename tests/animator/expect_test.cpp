// Expect: the one check of an expected character, and its two ways of reporting.
#include <gtest/gtest.h>

#include "animator/script_error.h"
#include "platform/runtime/program.h"
#include "tests/animator/objects_fixture.h"

namespace {

const std::string kMessage = "Error - , expected";

class Expect : public ::testing::Test {
 protected:
  // Runs Expect(',') on a one-line script at column; the exit code (0 when it returned).
  int Check(const std::string& line, int column, zelmo::Report report) {
    in.script.LoadText(line);
    in.cur.Start(in.script);
    in.cur.Column = column;
    returned = false;
    return rt::RunProgram(in.exits, in.console, [&] {
      zelmo::Expect(in, ',', kMessage, report);
      returned = true;
    });
  }
  graph::RecordingDevice screen;
  std::ostringstream out, err;
  zelmo::Interpreter in{screen, rt::Console(out, err)};
  bool returned = false;
};

TEST_F(Expect, StepsOverTheCharacter) {
  EXPECT_EQ(Check("12, 5", 3, zelmo::Report::kScriptError), 0);
  EXPECT_TRUE(returned);
  EXPECT_EQ(in.cur.Column, 4);
  EXPECT_EQ(err.str() + out.str(), "");
}

TEST_F(Expect, ReportsAndEndsWithCode100) {
  struct Case {
    const char* line;
    zelmo::Report report;
    std::string err;
    std::vector<std::string> calls;  // after InitGraph: the message alone leaves graphics open
  };
  const Case cases[] = {
      {"12 5", zelmo::Report::kMessageOnly, kMessage + "\n", {}},
      {"12 ,", zelmo::Report::kMessageOnly, kMessage + "\n", {}},
      {"12", zelmo::Report::kMessageOnly, kMessage + "\n", {}},  // past the end
      {"12 5", zelmo::Report::kScriptError, ErrorReport(1, kMessage), {"CloseGraph"}},
  };
  for (const Case& c : cases) {
    err.str("");
    int driver = graph::kDetect, mode = 0;
    screen.InitGraph(driver, mode, "");
    screen.calls.clear();
    EXPECT_EQ(Check(c.line, 3, c.report), 100) << c.line;
    EXPECT_FALSE(returned) << c.line;
    EXPECT_EQ(err.str(), c.err) << c.line;
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(screen.calls, c.calls) << c.line;
  }
}

}  // namespace
