// The day-code table of a pass answers as DateCode does, code by code and
// date text by date text, in both date orders, in an archive whose label
// moves the start's year and in one without years, and across a leap day.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "data/DataYear.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

using test::StateOptions;
using test::TestState;

struct TableCase {
  DateOrder order;
  std::string startUpDate;
  DataYear year;
};

// Every two-letter code, blanks and digits (read as day numbers) and the
// texts Val reads as a number.
std::vector<std::string> Codes() {
  std::vector<std::string> out = {"", "A", "  ", "A ", " A", "12", "0", "-3", "9e9", "1A", "@@", "Z["};
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) out.push_back(std::string{a, b});
  return out;
}

class DayCodeTableAgrees : public ::testing::TestWithParam<TableCase> {};

TEST_P(DayCodeTableAgrees, WithDateCodeForEveryCodeAndEveryDateItWrites) {
  const TableCase& c = GetParam();
  TestState t(StateOptions{c.order, DateTime{Date{2024, 3, 1}, 9, 0, 0}});
  ProgramState& s = t.s();
  s.core.StartUpDate = c.startUpDate;
  s.core.dataYear = c.year;
  const DayCodeTable table(s);
  const std::string startAfter = s.core.StartUpDate;
  for (const std::string& code : Codes()) {
    const std::string want = DateCode(s, code);
    EXPECT_EQ(table.DateOf(code), want) << "code \"" << code << "\"";
    // Each date the table writes reads back through it as through DateCode.
    const DayCodeTable::Coded* coded = table.CodeOf(want);
    if (code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z') {
      ASSERT_NE(coded, nullptr) << want;
      EXPECT_EQ(coded->code, DateCode(s, want)) << want;
      EXPECT_EQ(coded->dated, s.dates.IsDate(want, s.install.schoolYear)) << want;
    }
  }
  // Building it takes DateCode's steps on the start date, once.
  EXPECT_EQ(s.core.StartUpDate, startAfter);
  EXPECT_EQ(table.CodeOf("8/8/2021"), nullptr);  // a text it does not write: ask DateCode
}

INSTANTIATE_TEST_SUITE_P(
    OrdersArchivesAndLeapYears, DayCodeTableAgrees,
    ::testing::Values(TableCase{DateOrder::MonthFirst, "8/8/2021", CurrentData()},
                      TableCase{DateOrder::DayFirst, "8/8/2021", CurrentData()},
                      TableCase{DateOrder::MonthFirst, "", CurrentData()},
                      TableCase{DateOrder::MonthFirst, "8/8/2023", CurrentData()},  // 29 February 2024 inside
                      TableCase{DateOrder::DayFirst, "Aug 8, 2021", ArchivedData(2020)},
                      TableCase{DateOrder::MonthFirst, "8/8/2019", ArchivedData(0)},
                      TableCase{DateOrder::MonthFirst, "not a date", CurrentData()}));

TEST(DayCodeTable, TakesTheArchiveYearIntoTheStartDateAsDateCodeDoes) {
  TestState t;
  t.s().core.StartUpDate = "Aug 8, 2021";
  t.s().core.dataYear = ArchivedData(2020);
  const DayCodeTable table(t.s());
  EXPECT_EQ(t.s().core.StartUpDate, "Aug 8, 2020");
  EXPECT_EQ(t.s().core.YearStartWork, "Aug 8, 2020");
  EXPECT_EQ(table.DateOf("AB"), "08-08-20");
}

}  // namespace
}  // namespace kvt
