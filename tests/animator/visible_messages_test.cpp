// Messages that echo a name or character from outside show control characters as \xHH, byte for
// byte; printable text, UTF-8 too, stays as written.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/visible_text.h"
#include "tests/animator/objects_fixture.h"

namespace {

using namespace std::string_literals;

TEST(VisibleText, EscapesControlsAndKeepsPrintableText) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"box", "box"},
      {"\x1B[2J\x1B]0;pwned\x07", "\\x1B[2J\\x1B]0;pwned\\x07"},
      {"a\0b\tc\nd\x7F\x1F"s, "a\\x00b\\x09c\\x0Ad\\x7F\\x1F"},
      {"gr\xC3\xBC\xC3\x9F \xE2\x82\xAC", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"},  // UTF-8 kept
      {"\xC2\x9B"
       "2J \xC2\xA0",
       "\\xC2\\x9B"
       "2J \xC2\xA0"},  // C1 CSI escaped, NBSP kept
      {"\\x1B", "\\x1B"},
      {"", ""},
  };
  // VisibleText turns each control byte, DEL, and each byte of a C1 control written in UTF-8 into
  // \xHH. Printable ASCII, other UTF-8 such as the no-break space, and text that already reads as
  // a backslash sequence all pass unchanged.
  for (const auto& c : cases) EXPECT_EQ(rt::VisibleText(c.in), c.out) << c.out;
}

TEST(VisibleMessages, ScriptErrorsShowNamesAndCharactersEscaped) {
  ScratchDir dir;
  WriteObjects(dir);
  // Macro names are upper-cased before escaping, so a\0b shows as A\x00B. Object names keep their
  // case and get .3d2 after l or .3ds after L. When the line ends where the axis letter should be,
  // nothing follows the dash.
  const struct {
    std::string script, message;
  } cases[] = {
      {"!\x1B[2J\x1B]0;pwned\x07()", "Unknow Macro \\x1B[2J\\x1B]0;PWNED\\x07"},
      {"!a\0b"s, "Unknow Macro A\\x00B"},
      {"E1 l a\x1B\x07\0z"s, "Can not load a\\x1B\\x07\\x00z.3d2"},
      {"E1 L \x1B[1m", "Can not load \\x1B[1m.3ds"},
      {"E1 l stick r \x1B", "Bad Axis found - \\x1B"},
      {"E1 l stick r \x07", "Bad Axis found - \\x07"},
      {"E1 l stick r \0"s, "Bad Axis found - \\x00"},
      {"E1 L pair S 1 \0"s, "Bad Axis found - \\x00"},
      {"E1 L pair S 1", "Bad Axis found -"},  // the line ends where the letter should be
      {"E1 L pair R 2 ", "Bad Axis found -"},
  };
  for (const auto& c : cases) {
    ZelmoRun r = RunScriptText(c.script);
    EXPECT_EQ(r.code, 100) << c.message;
    EXPECT_EQ(r.err, ErrorReport(1, c.message));
  }
}

TEST(VisibleMessages, ScriptNameIsShownEscapedInTheOpenError) {
  ScratchDir dir;
  const struct {
    std::string arg, shown;
  } cases[] = {
      {"a\x1B]0;x\x07", "a\\x1B]0;x\\x07.m3d"},
      {"n\0b"s, "n\\x00b.m3d"},
      {"caf\xC3\xA9", "caf\xC3\xA9.m3d"},
  };
  for (const auto& c : cases) {
    ZelmoRun r = RunZelmoWith({c.arg});
    EXPECT_EQ(r.code, 8);
    // The name that could not be opened is escaped too, with .m3d added, while UTF-8 letters are
    // kept as written.
    EXPECT_EQ(r.err, "Zelmo error - Input file " + c.shown + " open error : 2\n");
  }
}

}  // namespace
