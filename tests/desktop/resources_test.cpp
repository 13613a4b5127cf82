// Resources: pictures read from their text, lookups by name, and dialog units in pixels.
#include <gtest/gtest.h>

#include "platform/desktop/dialog.h"
#include "platform/desktop/resources.h"

namespace {

TEST(Pictures, AnIconTextGivesItsPixelsInThe16Colours) {
  // The header is "icon W H", and lines starting with ";" are skipped. Each row has one character
  // per pixel: a hex digit picks one of 16 colours and '.' is transparent. In Qt's ARGB, 0 is
  // black, F white, 4 0xFFAA0000, A 0xFF55FF55 and 1 0xFF0000AA.
  const QImage icon = desk::IconFromText("; a comment\nicon 3 2\n0F.\n4A1\n");
  ASSERT_EQ(icon.size(), QSize(3, 2));
  EXPECT_EQ(icon.pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(icon.pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(qAlpha(icon.pixel(2, 0)), 0);
  EXPECT_EQ(icon.pixel(0, 1), 0xFFAA0000u);
  EXPECT_EQ(icon.pixel(1, 1), 0xFF55FF55u);
  EXPECT_EQ(icon.pixel(2, 1), 0xFF0000AAu);
}

TEST(Pictures, ACursorTextGivesItsPixelsAndHotSpot) {
  // The header is "cursor W H X Y", here with the hot spot at (1, 0). '#' is black, 'o' white and
  // '.' transparent.
  const desk::CursorImage c = desk::CursorFromText("cursor 2 2 1 0\n#o\n..\n");
  ASSERT_EQ(c.image.size(), QSize(2, 2));
  EXPECT_EQ(c.hotSpot, QPoint(1, 0));
  EXPECT_EQ(c.image.pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(c.image.pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(qAlpha(c.image.pixel(0, 1)), 0);
}

TEST(Pictures, TextsThatDoNotFollowTheFormGiveNullPictures) {
  // In order: an empty text, a row too short, an extra row, a non-hex digit, a non-numeric width,
  // a cursor header, and a zero size.
  const char* const icons[] = {"",
                               "icon 2 2\n00\n0\n",
                               "icon 2 2\n00\n00\n00\n",
                               "icon 2 2\n0G\n00\n",
                               "icon x 2\n00\n00\n",
                               "cursor 1 1 0 0\n#\n",
                               "icon 0 0\n"};
  for (const char* text : icons) EXPECT_TRUE(desk::IconFromText(text).isNull()) << text;
  // In order: a hot spot at x 2 on a cursor two pixels wide, a digit where only #, o and . belong,
  // an icon header, and a header without its hot spot y.
  const char* const cursors[] = {"cursor 2 1 2 0\n##\n", "cursor 2 1 0 0\n#1\n", "icon 1 1\n0\n",
                                 "cursor 2 1 0\n##\n"};
  for (const char* text : cursors) EXPECT_TRUE(desk::CursorFromText(text).image.isNull()) << text;
}

TEST(Resources, LookupsByName) {
  desk::Resources r;
  r.AddMenu("M", {desk::MenuItem{desk::MenuItem::Kind::Item, "&Go", 7, {}}});
  r.AddIcon("I", "icon 1 1\n5\n");
  EXPECT_EQ(r.Menu("M")->at(0).id, 7);
  EXPECT_EQ(r.Menu("m"), nullptr);  // names are exact
  // Looking up a name under the wrong kind gives nothing.
  EXPECT_EQ(r.Dialog("M"), nullptr);
  EXPECT_EQ(r.Icon("I").size(), QSize(1, 1));
  EXPECT_TRUE(r.Icon("J").isNull());
  EXPECT_TRUE(r.Cursor("I").image.isNull());
}

TEST(DialogUnits, AQuarterCharacterAcrossAndAnEighthDown) {
  const desk::DialogUnits u{7, 16};
  // Across is multiplied by avgWidth and divided by 4, down by avgHeight and divided by 8. So 59 *
  // 7 / 4 = 103.25 gives 103, 60 * 16 / 8 gives 120, 121 * 7 / 4 gives 211, and 88 * 16 / 8 gives
  // 176.
  EXPECT_EQ(desk::DialogToPixels(QRect(59, 60, 121, 88), u), QRect(103, 120, 211, 176));
  EXPECT_EQ(desk::DialogToPixels(QRect(6, 70, 109, 12), u), QRect(10, 140, 190, 24));
  EXPECT_EQ(desk::DialogToPixels(QRect(1, 1, 3, 7), u), QRect(1, 2, 5, 14));  // truncated
  const desk::DialogUnits base = desk::DialogBaseUnits();
  EXPECT_GT(base.avgWidth, 0);
  EXPECT_GT(base.avgHeight, 0);
}

}  // namespace
