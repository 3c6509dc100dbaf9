// The entry grid's edits on plain rows: which rows a click selects, what
// "Delete" takes back, "Change all" and the date box's day steps.

#include "entry/lines/GridEdits.h"

#include <gtest/gtest.h>

#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

EntryRow GridFull(const std::string& date, const std::string& student, const std::string& code) {
  return EntryRow{date, student, "smit", code, "text " + code, "", "", ""};
}
EntryRow GridMore(const std::string& code) { return EntryRow{"", "", "", code, "text " + code, "", "", ""}; }

// Bob's slip with two further codes on top, Ann's single slip below, then
// the empty rows.
const EntryRows kGrid = {GridFull("09-15", "Bob Baker", "A"), GridMore("B"), GridMore("C"),
                         GridFull("09-14", "[1001] Ann Able", "D"), EntryRow{}, EntryRow{}};

TEST(GridEdits, AClickSelectsTheWholeSlipAndTheLastTakesAnEmptyRow) {
  const struct {
    int clicked, first, last;
  } rows[] = {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {3, 3, 4}};
  for (const auto& row : rows)
    EXPECT_EQ(SlipRowRange(kGrid, row.clicked), std::make_pair(row.first, row.last)) << row.clicked;
}

TEST(GridEdits, DeleteTakesBackTheStudentStaffAndEveryCode) {
  const TakenBackSlip bob = TakeBackSlip(kGrid, 0, 2);
  EXPECT_EQ(bob.student, "Bob Baker");
  EXPECT_EQ(bob.staff, "smit");
  EXPECT_EQ(bob.codes, "ABC");
  EXPECT_EQ(TakeBackSlip(kGrid, 3, 4).codes, "D");
}

TEST(GridEdits, ChangeAllDatesOnlyTheFullLinesOfTheBatch) {
  EntryRows rows = kGrid;
  rows[5] = GridFull("09-01", "left", "E");  // below the end of the batch
  ChangeAllDates(rows, "09-10-21");
  EXPECT_EQ(rows[0].date, "09-10");
  EXPECT_EQ(rows[1].date, "");
  EXPECT_EQ(rows[3].date, "09-10");
  EXPECT_EQ(rows[5].date, "09-01");
}

TEST(GridEdits, TheDayStepsCrossMonthsAndYearsInTheShortForm) {
  struct Row {
    DateOrder order;
    const char* box;
    long days;
    const char* shifted;
  };
  const Row rows[] = {{DateOrder::MonthFirst, "12-31", 1, "01-01"}, {DateOrder::MonthFirst, "03-01", -1, "02-28"},
                      {DateOrder::MonthFirst, "", 1, "09-16"},     {DateOrder::MonthFirst, "2021-", -1, "09-14"},
                      {DateOrder::DayFirst, "31/12", 1, "01-01"},  {DateOrder::DayFirst, "01/10", -1, "30-09"}};
  for (const Row& row : rows) {
    TestState t(StateOptions{row.order, DateTime{Date{2021, 9, 15}, 10, 0, 0}});
    EXPECT_EQ(ShiftedEntryDate(t.s(), row.box, row.days), row.shifted) << row.box;
  }
  TestState t;
  EXPECT_EQ(TodayEntryDate(t.s()), "09-15");
}

}  // namespace
}  // namespace kvt::test
