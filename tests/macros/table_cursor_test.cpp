// Keyed tables: the work records, the cursor walk and the slot operations around it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "macros/calendar_date.h"
#include "macros/keyed_tables.h"
#include "platform/runtime/exit_chain.h"
#include "platform/runtime/program.h"
#include "tests/support/run_error.h"

namespace {

// A MacroTable holding "A", "B", "C" with Word1 = 1, 2, 3.
struct ThreeRecords : ::testing::Test {
  // The tables are declared first, so they exist before the table built on them.
  kt::KeyedTables tables;
  kt::MacroTable t{tables, "FT"};
  void SetUp() override {
    // The names are stored out of order; StoreRecord keeps key order, so positions read A, B, C.
    for (const char* name : {"C", "A", "B"}) {
      t.EditRecord().Name.Assign(name);
      t.EditRecord().Word1 = static_cast<std::int16_t>(name[0] - 'A' + 1);
      t.StoreRecord();
    }
  }
  std::string Names() {
    std::string s;
    for (int i = 0; i < t.Records().Count(); ++i) s += t.Records().At(i).Name.View();
    return s;
  }
};

// RotateWork cycles the three work records: edit becomes spare 1, spare 2 becomes edit and spare 1
// becomes spare 2. CurrentRecord stays put. The comparison is by address, so storage moves rather
// than contents.
TEST_F(ThreeRecords, RotateWorkMovesTheRecordsNotTheirContents) {
  kt::MacroRecord* edit = &t.EditRecord();
  kt::MacroRecord* spare1 = &t.SpareRecord1();
  kt::MacroRecord* spare2 = &t.SpareRecord2();
  kt::MacroRecord* current = &t.CurrentRecord();
  t.RotateWork();
  EXPECT_EQ(&t.SpareRecord1(), edit);
  EXPECT_EQ(&t.EditRecord(), spare2);
  EXPECT_EQ(&t.SpareRecord2(), spare1);
  EXPECT_EQ(&t.CurrentRecord(), current);
}

// Each NextRecord steps the cursor, copies the record into CurrentRecord and SpareRecord2, and
// sets AtEndFlag on the last record. RecordNumber counts from 0. The loop stops after C.
TEST_F(ThreeRecords, NextRecordWalksAndSetsAtEndOnTheLastRecord) {
  t.ResetCursor();
  std::string seen;
  std::vector<bool> atEnd;
  std::vector<std::int32_t> numbers;
  while (!t.AtEndOfTable()) {
    t.NextRecord();
    seen += t.CurrentRecord().Name.View();
    EXPECT_EQ(t.SpareRecord2(), t.CurrentRecord());
    numbers.push_back(t.RecordNumber());
    atEnd.push_back(t.AtEndFlag);
  }
  EXPECT_EQ(seen, "ABC");
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(atEnd, (std::vector<bool>{false, false, true}));
}

// After three steps the cursor is on the last record, so a fourth step raises
// kCollectionIndexError.
TEST_F(ThreeRecords, SteppingBeyondTheEndIsAnIndexError) {
  t.ResetCursor();
  for (int i = 0; i < 3; ++i) t.NextRecord();
  EXPECT_EQ(RunErrorOf([&] { t.NextRecord(); }), kt::kCollectionIndexError);
}

// With AtEndFlag already set, stepping onto a newly appended record ends the program with
// kPastEndExitCode (8) after the exit steps run, and NextRecord never returns.
TEST_F(ThreeRecords, ReachingTheEndASecondTimeEndsTheProgramWithCode8AfterTheExitSteps) {
  rt::ExitChain exits;
  rt::Console console;
  bool exitStepRan = false;
  const int code = rt::RunProgram(exits, console, [&] {
    exits.ExitProc() = [&] { exitStepRan = true; };
    t.ResetCursor();
    for (int i = 0; i < 3; ++i) t.NextRecord();
    t.Append();      // a fourth record: the end moves one further
    t.NextRecord();  // onto it, with AtEndFlag still set
    ADD_FAILURE() << "NextRecord returned";
  });
  EXPECT_EQ(code, kt::kPastEndExitCode);
  EXPECT_TRUE(exitStepRan);
}

// PutAtCursor writes the edit record over the position last stepped onto, which is B at 1, and
// CurrentRecord then shows it. Append adds CurrentRecord at the end regardless of key. After
// ResetCursor there is no position to write to, so nothing changes.
TEST_F(ThreeRecords, PutAtCursorReplacesTheCurrentPositionAndAppendAddsAtTheEnd) {
  t.ResetCursor();
  t.NextRecord();
  t.NextRecord();  // on "B"
  t.EditRecord().Name.Assign("Z");
  t.PutAtCursor();
  EXPECT_EQ(t.CurrentRecord().Name.View(), "Z");
  EXPECT_EQ(Names(), "AZC");

  t.CurrentRecord().Name.Assign("0");
  t.Append();  // by position, whatever the key
  EXPECT_EQ(Names(), "AZC0");

  t.ResetCursor();
  EXPECT_EQ(RunErrorOf([&] { t.PutAtCursor(); }), kt::kCollectionIndexError);
  EXPECT_EQ(Names(), "AZC0");
}

// Find and Store leave Cursor at 1 and AtEndFlag set.
TEST_F(ThreeRecords, FindAndStoreLeaveTheCursorAlone) {
  t.ResetCursor();
  t.NextRecord();
  t.AtEndFlag = true;
  EXPECT_TRUE(t.FindName("C"));
  t.StoreRecord();
  EXPECT_EQ(t.Cursor, 1);
  EXPECT_TRUE(t.AtEndFlag);
}

TEST_F(ThreeRecords, ClearSpareDeleteAllAndUpdateCount) {
  // ClearSpare resets spare record 2 to a default-built record.
  t.SpareRecord2().Name.Assign("X");
  t.SpareRecord2().Code = 5;
  t.ClearSpare();
  EXPECT_EQ(t.SpareRecord2(), kt::MacroRecord{});

  // RecordCount is a cached value that only UpdateCount refreshes; DeleteAll empties the records
  // without touching it.
  t.UpdateCount();
  EXPECT_EQ(t.RecordCount, 3);
  t.DeleteAll();
  EXPECT_EQ(t.Records().Count(), 0);
  EXPECT_EQ(t.RecordCount, 3);  // until the next UpdateCount
  t.UpdateCount();
  EXPECT_EQ(t.RecordCount, 0);
  EXPECT_FALSE(t.FindName("A"));
}

// An override of a slot takes effect inside the operations that call it.
class FirstRecordOnly : public kt::RecordTable<kt::ParamRecord> {
 public:
  using RecordTable::RecordTable;
  // The table reports its end after the first record. Because SaveFile calls this override, only
  // "A", the first in key order, is written.
  bool AtEndOfTable() const override { return Cursor >= 1; }
};

TEST(TableSlots, OperationsCallEachOtherThroughTheTablesClass) {
  kt::KeyedTables tables;
  FirstRecordOnly t(tables, "PT");
  t.EditRecord().Name.Assign("B");
  t.StoreRecord();
  t.EditRecord().Name.Assign("A");
  t.StoreRecord();
  const std::string path = ::testing::TempDir() + "first_only.tbl";
  kt::TableBase& base = t;
  ASSERT_EQ(base.SaveFile(path), kt::kIoOk);
  kt::ParamTable back(tables, "PT");
  ASSERT_EQ(back.LoadFile(path), kt::kIoOk);
  ASSERT_EQ(back.Records().Count(), 1);
  EXPECT_EQ(back.Records().At(0).Name.View(), "A");
  std::remove(path.c_str());
}

}  // namespace
