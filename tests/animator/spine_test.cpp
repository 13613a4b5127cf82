// Zelmo's spine: command line, option files, script loading, the main loop, errors, exit codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "animator/cursor.h"
#include "animator/dispatch.h"
#include "tests/animator/zelmo_run.h"

namespace {

// The expected standard output for every usage case. It is compared whole, so any change to the
// banner or option lines must be made here as well.
const std::string kUsage =
    "\n"
    "       Zelmo V3.0 - wireframe animation player, by the Ostra team\n"
    "       Copyright (c) 2026 the Ostra developers\n"
    "usage: Zelmo [e-options] input-file [e-options]\n"
    "e-options:   @optfile - file of options\n"
    "             options  - options displayed below\n"
    "options: /      /       - Non defined for this version\n"
    "\n"
    "Notice - in option files, place each option in a line by itself.\n"
    "\n";
// This goes to standard error only when an argument or option-file line is not understood; the
// usage text still goes to standard output.
const std::string kParameterError = "Zelmo .M3D Animator Program parameter error\n\n";

// Builds the expected open-error line from the name as the program tried to open it, extension
// included, and the errno value: OpenError("missing.m3d", ENOENT) gives "... Input file
// missing.m3d open error : " followed by that number.
std::string OpenError(const std::string& name, int n) {
  return "Zelmo error - Input file " + name + " open error : " + std::to_string(n) + "\n";
}

TEST(CommandLine, UsageCases) {
  ScratchDir dir;
  dir.Write("demo.m3d", "");
  dir.Write("empty.opt", "");
  dir.Write("help.opt", "-h\nignored\n");
  dir.Write("single.opt", "x\n");
  dir.Write("blank.opt", "\n");
  std::filesystem::create_directory(dir.path() / "optdir");
  dir.Write("huge.opt", std::string(2000000, 'x'));
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out, err;
  };
  // Each row gives arguments, exit code and both streams. /h and -H ask for usage without error.
  // An unknown option, a lone "-", or an option-file line that is not an option adds the parameter
  // error. A second input file, a missing option file or a folder as option file give usage alone.
  // An empty option file before or after the script lets the run go on to exit code 0.
  const Case cases[] = {
      {{}, 1, kUsage, ""},
      {{"/h"}, 1, kUsage, ""},
      {{"-H", "demo"}, 1, kUsage, ""},
      {{"-x"}, 1, kUsage, kParameterError},
      {{"demo", "-x"}, 1, kUsage, kParameterError},
      {{"-"}, 1, kUsage, kParameterError},
      {{"demo", "demo"}, 1, kUsage, ""},
      {{"@help.opt", "demo"}, 1, kUsage, ""},
      {{"@single.opt", "demo"}, 1, kUsage, kParameterError},
      {{"@blank.opt", "demo"}, 1, kUsage, kParameterError},
      {{"@missing.opt", "demo"}, 1, kUsage, ""},
      {{"@optdir", "demo"}, 1, kUsage, ""},
      {{"@huge.opt", "demo"}, 1, kUsage, kParameterError},
      {{"@empty.opt", "demo"}, 0, "", ""},
      {{"demo", "@empty.opt"}, 0, "", ""},
  };
  for (const auto& c : cases) {
    ZelmoRun r = RunZelmoWith(c.args);
    // Labels a failing row by its first argument, or by "(none)" for the empty list, where
    // c.args[0] would be out of range.
    std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(r.code, c.code) << what;
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_EQ(r.err, c.err) << what;
  }
}

// The usage path opens the screen and then closes it exactly once, with no other screen call
// between.
TEST(CommandLine, UsageClosesGraphicsFirstAndOnlyOnce) {
  ZelmoRun r = RunZelmoWith({"-x"});
  EXPECT_EQ(r.calls, (std::vector<std::string>{"InitGraph", "CloseGraph"}));
}

TEST(OpenScript, ExtensionAndOpenErrors) {
  ScratchDir dir;
  dir.Write("DEMO.m3d", "");
  dir.Write("DEMO.TXT", "");
  std::filesystem::create_directory(dir.path() / "v1.0");
  dir.Write("v1.0/intro", "");
  std::filesystem::create_directory(dir.path() / "folder.m3d");
  struct Case {
    std::string arg;
    int code;
    std::string err;
  };
  // A name with a dot anywhere, even only in a folder part as in v1.0/intro, is opened as written.
  // A name without a dot gets .m3d added, so missing becomes missing.m3d and the error shows that
  // name. A folder given either way fails with EISDIR.
  const Case cases[] = {
      {"DEMO", 0, ""},
      {"DEMO.TXT", 0, ""},
      {"v1.0/intro", 0, ""},
      {"missing", 8, OpenError("missing.m3d", ENOENT)},
      {"nodir/x", 8, OpenError("nodir/x.m3d", ENOENT)},
      {"folder.m3d", 8, OpenError("folder.m3d", EISDIR)},
      {"v1.0", 8, OpenError("v1.0", EISDIR)},
  };
  for (const auto& c : cases) {
    ZelmoRun r = RunZelmoWith({c.arg});
    EXPECT_EQ(r.code, c.code) << c.arg;
    EXPECT_EQ(r.err, c.err) << c.arg;
  }
}

TEST(Run, EmptyScriptWaitsForAKeyAndEndsWithZero) {
  ZelmoRun r = RunScriptText("");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"InitGraph", "ReadKey", "CloseGraph"}));
  EXPECT_EQ(r.out + r.err, "");
}

TEST(Run, ScreenCommandsAndStepping) {
  struct Case {
    std::string script;
    std::vector<std::string> drawing;
  };
  // Each letter gives one screen call: B or b sets colour 0, W or w colour 15, C or c clears. A
  // backslash ends the commands of its line. Unlisted bytes, NUL and bytes above 127 included, are
  // stepped over.
  const Case cases[] = {
      {"B", {"SetColor(0)"}},
      {"bWwCc", {"SetColor(0)", "SetColor(15)", "SetColor(15)", "ClearDevice", "ClearDevice"}},
      {"C\\P", {"ClearDevice"}},  // "P" would fail with no object: it does not run
      {"x y A 1 ; \tB", {"SetColor(0)"}},
      {"\n\nW\n\n", {"SetColor(15)"}},
      {"B\r\nC\r\n", {"SetColor(0)", "ClearDevice"}},
      {"W", {"SetColor(15)"}},  // a last line without a line end
      {std::string("B\0C", 3), {"SetColor(0)", "ClearDevice"}},
      {"\xff\x80W", {"SetColor(15)"}},
  };
  for (const auto& c : cases) {
    ZelmoRun r = RunScriptText(c.script);
    EXPECT_EQ(r.code, 0) << c.script;
    EXPECT_EQ(r.drawing, c.drawing) << c.script;
  }
}

TEST(Run, OnlyTheFirstHundredLinesAndCharactersRun) {
  std::string script;
  for (int i = 1; i <= 120; ++i)
    script += (i == 100 ? "W" : i == 101 ? "B" : "") + std::string("\n");
  ZelmoRun r = RunScriptText(script);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.drawing, (std::vector<std::string>{"SetColor(15)"}));

  // Character 255 runs, character 256 of the same line does not; the next line does.
  std::string longLine(254, ' ');
  // 254 blanks put this C at character 255. The 44 further blanks put the B at character 300, well
  // past the cut.
  longLine += "C";
  longLine += std::string(44, ' ') + "B\nW\n";
  r = RunScriptText(longLine);
  EXPECT_EQ(r.drawing, (std::vector<std::string>{"ClearDevice", "SetColor(15)"}));

  // Thousands of characters on a line, and a binary file: no crash, no hang.
  r = RunScriptText(std::string(100000, 'x') + "\nC");
  EXPECT_EQ(r.drawing, (std::vector<std::string>{"ClearDevice"}));
  std::string binary;
  // The multiplier 7919 is odd, so each run of 256 consecutive values of i yields every byte value
  // exactly once.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 7919) & 0xFF));
  r = RunScriptText(binary);  // its first line draws an object no slot holds
  EXPECT_EQ(r.code, 100);
  EXPECT_EQ(r.err,
            "\nZelmo error detected in line 1\n Message Received - Invalid object reference\n");
}

TEST(Script, LineStoreLimitsFromAFileAndFromText) {
  // The text ends lines with CRLF, a lone CR and an LF, then has a 300-character last line with no
  // ending. Both loaders must give the same four lines, the last one cut to 255.
  const std::string text = "ab\r\ncd\re\n" + std::string(300, 'z');
  ScratchDir dir;
  dir.Write("s", text);
  zelmo::Script fromFile, fromText;
  // The relative name resolves because ScratchDir made the scratch folder the working directory.
  std::FILE* f = std::fopen("s", "rb");
  fromFile.Load(f);
  std::fclose(f);
  fromText.LoadText(text);
  for (const zelmo::Script* s : {&fromFile, &fromText}) {
    ASSERT_EQ(s->LineCount(), 4);
    EXPECT_EQ(s->Line(1), "ab");
    EXPECT_EQ(s->Line(2), "cd");
    EXPECT_EQ(s->Line(3), "e");
    EXPECT_EQ(s->Line(4), std::string(255, 'z'));
  }
}

// A cursor over an in-memory script.
struct CursorFixture {
  zelmo::Script script;
  zelmo::Cursor cur;
  // Start runs after LoadText, so the cursor is placed over lines that already exist. The tests
  // then set Column themselves.
  explicit CursorFixture(const std::string& text) {
    script.LoadText(text);
    cur.Start(script);
  }
};

TEST(Cursor, NextArgCharCrossesBlanksBackslashesAndLines) {
  struct Case {
    std::string text;
    int startColumn;
    bool found;
    int line, column;
    char arg;
  };
  // As these rows show, NextArgChar skips blanks and treats a backslash as the end of its line,
  // moving to column 1 of the next line. A tab counts as an argument. When nothing is found,
  // LineNo is one past the last line, Column is 1, and ArgChar keeps the last character looked at.
  const Case cases[] = {
      {"E  3", 1, true, 1, 4, '3'},
      {"E\n3", 1, true, 2, 1, '3'},  // the argument at column 1 of the next line
      {"E \\ skipped\n  4", 1, true, 2, 3, '4'},
      {"E\t5", 1, true, 1, 2, '\t'},  // a tab is an argument
      {"E   ", 1, false, 2, 1, ' '},
      {"E\n\n\\x\n", 1, false, 4, 1, '\\'},
  };
  for (const auto& c : cases) {
    CursorFixture fx(c.text);
    fx.cur.Column = c.startColumn;
    EXPECT_EQ(fx.cur.NextArgChar(), c.found) << c.text;
    EXPECT_EQ(fx.cur.LineNo, c.line) << c.text;
    EXPECT_EQ(fx.cur.Column, c.column) << c.text;
    EXPECT_EQ(fx.cur.ArgChar, c.arg) << c.text;
  }
}

TEST(Cursor, ReadWordStopsOnBlankParenBackslashOrEnd) {
  struct Case {
    std::string text;
    std::string word;
    int column;
  };
  // ReadWord stops before a blank, an opening parenthesis or a backslash and leaves Column on that
  // character, or one past the end of the line. A leading blank gives an empty word with Column
  // unmoved.
  const Case cases[] = {
      {"box P", "box", 4}, {"box(1)", "box", 4}, {"box\\P", "box", 4},
      {"box", "box", 4},   {" x", "", 1},
  };
  for (const auto& c : cases) {
    CursorFixture fx(c.text);
    EXPECT_EQ(fx.cur.ReadWord(), c.word) << c.text;
    EXPECT_EQ(fx.cur.Column, c.column) << c.text;
  }
}

TEST(Dispatch, UnlistedCharactersAreSteppedOver) {
  // The characters that ScreenCommandsAndStepping shows stepped over have no command, and each
  // screen letter in either case has one.
  for (char c : std::string("xyA1; \t")) EXPECT_EQ(zelmo::CommandFor(c), nullptr) << c;
  for (char c : std::string("BbWwCc")) EXPECT_NE(zelmo::CommandFor(c), nullptr) << c;
}

}  // namespace
