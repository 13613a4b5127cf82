// Keyed tables: key order, key depth, find and insert-or-replace, the cut names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "macros/calendar_date.h"
#include "macros/keyed_tables.h"
#include "tests/support/run_error.h"

namespace {

using kt::MacroRecord;
using kt::ParamRecord;

// Only the key word, name and Word1 are set; every other field keeps its default.
ParamRecord Param(std::int16_t key, const std::string& name, std::int16_t word1) {
  ParamRecord r;
  r.KeyWord = key;
  r.Name.Assign(name);
  r.Word1 = word1;
  return r;
}

// Lists each record's name and Word1 in stored position, so a test can compare the whole order at
// once.
std::vector<std::pair<std::string, int>> Keys(const kt::ParamTable& t) {
  std::vector<std::pair<std::string, int>> keys;
  for (int i = 0; i < t.Records().Count(); ++i) {
    keys.emplace_back(std::string(t.Records().At(i).Name.View()), t.Records().At(i).Word1);
  }
  return keys;
}

// The depth is how many key fields are compared, in order: key word (signed), name, then Word1.
// Names compare byte by byte as unsigned, and a proper prefix sorts first. In these cases depth 0
// answers the same as depth 1.
TEST(KeyOrder, CompareLooksAtKeyWordNameAndWord1UpToTheDepth) {
  struct Case {
    ParamRecord a, b;
    std::uint8_t depth;
    int expected;
  };
  const Case cases[] = {
      {Param(-1, "B", 0), Param(1, "A", 0), 255, -1},  // key word signed, first
      {Param(5, "B", 0), Param(5, "A", 0), 1, 0},      // depth 1: the key word only
      {Param(5, "B", 0), Param(5, "A", 0), 0, 0},
      {Param(5, "B", 0), Param(5, "A", 0), 2, 1},
      {Param(5, "A", -2), Param(5, "A", 1), 2, 0},  // depth 2: word 1 not looked at
      {Param(5, "A", -2), Param(5, "A", 1), 3, -1},
      {Param(5, "A", 7), Param(5, "A", 7), 255, 0},
      {Param(5, "LINE", 4), Param(5, "RECTANGLE", 1), 255, -1},
      {Param(5, "LIN", 9), Param(5, "LINE", 1), 255, -1},  // a proper prefix first
      {Param(5, "Z", 0), Param(5, "a", 0), 255, -1},       // upper case before lower case
      {Param(5, "z", 0), Param(5, "\xE9", 0), 255, -1},    // bytes compare unsigned
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kt::CompareKeys(c.a, c.b, c.depth), c.expected)
        << c.a.Name.View() << " " << c.b.Name.View() << " depth " << int(c.depth);
    // Swapping the operands must negate the result, so every result is exactly -1, 0 or 1.
    EXPECT_EQ(kt::CompareKeys(c.b, c.a, c.depth), -c.expected);
  }
  MacroRecord x, y;
  x.KeyWord = y.KeyWord = 5;
  x.Name.Assign("A");
  y.Name.Assign("A");
  x.Word1 = 1;
  y.Word1 = 2;
  EXPECT_EQ(kt::CompareKeys(x, y, 255), 0);  // a MacroRecord's key ends with the name
}

// The stores come in scrambled order and mix cases. The table sorts by name and then by index,
// with "line" last because upper case bytes sort before lower case.
TEST(ParamTable, StoresInKeyOrderWhateverTheOrderOfStores) {
  kt::KeyedTables tables;
  kt::ParamTable t(tables, "PT");
  const std::pair<const char*, int> stores[] = {
      {"RECTANGLE", 1}, {"LINE", 4}, {"LINE", 1}, {"line", 1}, {"LIN", 2}, {"LINE", 2}, {"A", -3}};
  for (auto [name, index] : stores) t.StoreNameIndex(name, static_cast<std::int16_t>(index));
  const std::vector<std::pair<std::string, int>> expected = {
      {"A", -3}, {"LIN", 2}, {"LINE", 1}, {"LINE", 2}, {"LINE", 4}, {"RECTANGLE", 1}, {"line", 1}};
  EXPECT_EQ(Keys(t), expected);
  for (int i = 0; i < t.Records().Count(); ++i) {
    // StoreNameIndex sets the key word itself, whatever the edit record held.
    EXPECT_EQ(t.Records().At(i).KeyWord, kt::kStoredKeyWord);
  }
}

// Even a failed find writes the searched name and key word 32767 into the edit record, leaves
// Word1 (77) untouched and adds nothing.
TEST(MacroTable, FindOnEmptyTableLeavesNameAndKeyWordInEditRecord) {
  kt::KeyedTables tables;
  kt::MacroTable t(tables, "FT");
  t.EditRecord().Word1 = 77;
  EXPECT_FALSE(t.FindName("GOTOXY"));
  EXPECT_EQ(t.EditRecord().Name.View(), "GOTOXY");
  EXPECT_EQ(t.EditRecord().KeyWord, 32767);
  EXPECT_EQ(t.EditRecord().Word1, 77);
  EXPECT_EQ(t.Records().Count(), 0);
}

TEST(MacroTable, StoreWithAStoredKeyReplacesInPlace) {
  kt::KeyedTables tables;
  kt::MacroTable t(tables, "FT");
  // Key order puts these as ELLIPSE, LINE, TEXTOUT, so LINE sits at position 1.
  for (const char* name : {"LINE", "ELLIPSE", "TEXTOUT"}) {
    t.EditRecord().Name.Assign(name);
    t.EditRecord().Word1 = 1;
    t.StoreRecord();
  }
  // The address is kept to show that the replace writes over the existing element rather than
  // inserting a new one.
  const MacroRecord* stored = &t.Records().At(1);
  ASSERT_EQ(stored->Name.View(), "LINE");

  // Same name, different word 1: the same key in a MacroTable.
  t.EditRecord().Name.Assign("LINE");
  t.EditRecord().Word1 = 2;
  t.EditRecord().Word2 = 9;
  t.EditRecord().Code = 0xABCD1234;
  t.StoreRecord();

  // The count stays 3 because Word1 is not part of a MacroRecord's key.
  EXPECT_EQ(t.Records().Count(), 3);
  EXPECT_EQ(&t.Records().At(1), stored);  // same record, new contents
  EXPECT_EQ(stored->Word1, 2);
  EXPECT_EQ(stored->Word2, 9);
  EXPECT_EQ(stored->Code, 0xABCD1234u);
  ASSERT_TRUE(t.FindName("LINE"));
  EXPECT_EQ(t.EditRecord().Word1, 2);
}

// StoreNameIndex fills in the name, index and key word but stores Word2 and Word3 as they were set
// beforehand.
TEST(ParamTable, StoreNameIndexKeepsTheWordsSetBeforeAndCopiesTheRecord) {
  kt::KeyedTables tables;
  kt::ParamTable t(tables, "PT");
  t.EditRecord().Word2 = 4;
  t.EditRecord().Word3 = 0xBEEF;
  t.StoreNameIndex("TEXTOUT", 1);
  t.EditRecord().Word2 = 99;  // the stored record is a copy, not the work record

  ASSERT_TRUE(t.FindNameIndex("TEXTOUT", 1));
  EXPECT_EQ(t.EditRecord().Word2, 4);
  EXPECT_EQ(t.EditRecord().Word3, 0xBEEF);
  // FindNameIndex needs the exact index, so 2 and 0 both miss even though the name is held.
  EXPECT_FALSE(t.FindNameIndex("TEXTOUT", 2));
  EXPECT_FALSE(t.FindNameIndex("TEXTOUT", 0));
  EXPECT_NE(&t.EditRecord(), &t.Records().At(0));
}

// The record name holds 30 characters: a longer name is cut on store and on find. Any text whose
// first 30 characters match therefore finds it, while 29 characters do not.
TEST(ParamTable, NameOf35CharactersIsFoundUnderItsFirst30) {
  kt::KeyedTables tables;
  const std::string name35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";  // 31 so far
  const std::string longName = name35 + "5678";
  ASSERT_EQ(longName.size(), 35u);
  kt::ParamTable t(tables, "PT");
  t.StoreNameIndex(longName, 1);
  EXPECT_EQ(t.Records().At(0).Name.View(), longName.substr(0, 30));
  EXPECT_TRUE(t.FindNameIndex(longName.substr(0, 30), 1));
  EXPECT_TRUE(t.FindNameIndex(longName.substr(0, 30) + "zzzz", 1));
  EXPECT_FALSE(t.FindNameIndex(longName.substr(0, 29), 1));
  // A different tail past character 30 gives the same key, so this replaces the record instead of
  // adding one.
  t.StoreNameIndex(longName.substr(0, 30) + "different tail", 1);
  EXPECT_EQ(t.Records().Count(), 1);
}

TEST(TableBase, NameIsCutTo38AndFlagsStartCleared) {
  kt::KeyedTables tables;
  kt::MacroTable t(tables, std::string(40, 'N'));
  // The table's own name keeps 38 of the 40 characters.
  EXPECT_EQ(t.Name(), std::string(38, 'N'));
  EXPECT_FALSE(t.AtEndFlag);
  EXPECT_FALSE(t.ChangedFlag);
  kt::TableBase& base = t;
  // Calling through the base reference sets ChangedFlag on the derived table; Slot4(3) answers
  // false on this table.
  base.MarkChanged(0);
  EXPECT_TRUE(t.ChangedFlag);
  EXPECT_FALSE(base.Slot4(3));
}

// Room is the capacity: 50 at first, and the 51st record grows it by 10 to 60.
TEST(KeyedCollection, RoomStartsAt50AndGrowsBy10) {
  kt::KeyedTables tables;
  kt::ParamTable t(tables, "PT");
  EXPECT_EQ(t.Records().Room(), 50);
  // Each index is different, so every store adds a record.
  for (int i = 1; i <= 51; ++i) t.StoreNameIndex("P", static_cast<std::int16_t>(i));
  EXPECT_EQ(t.Records().Room(), 60);
}

TEST(KeyedCollection, The16381stRecordIsACollectionOverflow) {
  kt::KeyedTables tables;
  kt::ParamTable t(tables, "PT");
  // This fills the collection to kMaxCollectionSize, which is 16380 records. Storing a key already
  // held then replaces without error, while a new key raises kCollectionOverflow and leaves the
  // count as it was.
  for (int i = 1; i <= kt::kMaxCollectionSize; ++i) {
    t.StoreNameIndex("P", static_cast<std::int16_t>(i));
  }
  EXPECT_EQ(t.Records().Count(), 16380);
  EXPECT_EQ(RunErrorOf([&] { t.StoreNameIndex("P", 1); }), 0);  // a replace still works
  EXPECT_EQ(RunErrorOf([&] { t.StoreNameIndex("Q", 1); }), kt::kCollectionOverflow);
  EXPECT_EQ(t.Records().Count(), 16380);
}

}  // namespace
