// Serve-date reminders: the next serve date, the stored lines, the repair
// of a damaged line and the refused quote.

#include "printing/reminders/ServeDates.h"

#include <gtest/gtest.h>

#include "platform/fs/TextFile.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Checks how a reminder's day digits become a date and how the reminder lines are read, repaired
// and saved. Digits 1 to 7 stand for Sunday to Saturday, 8 for today and X for no date.
// ParseReminderLine reads one line, FillReminders turns the file into the dated reminders of
// stages 1 to 7, and SaveReminder replaces a single stage's line. The file tests share the
// fixture's files, clock and answers, so the file must be written before reminders are filled.
constexpr Date kMonday{2021, 9, 13};
constexpr Date kSaturday{2021, 9, 18};

TEST(ServeDates, NextServeDate) {
  struct Row {
    const char* days;
    Date today, serve;
  };
  // The search starts tomorrow: "2" on Monday the 13th gives the 20th, and today counts only when
  // 8 is among the digits. On a Saturday "246" moves on to Monday, and "7" on the last day of 2021
  // crosses into the new year.
  for (const Row row : {Row{"246", kMonday, {2021, 9, 15}}, Row{"246", kSaturday, {2021, 9, 20}},
                        Row{"2468", kMonday, kMonday}, Row{"2", kMonday, {2021, 9, 20}}, Row{"28", kMonday, kMonday},
                        Row{"8", kMonday, kMonday}, Row{"7", {2021, 12, 31}, {2022, 1, 1}}}) {
    EXPECT_EQ(NextServeDate(row.days, row.today), row.serve) << row.days;
  }
}

TEST(ServeDates, CaptionsAndWeekdays) {
  EXPECT_EQ(ServeDateCaption({2021, 9, 15}), "Wednesday, Sep. 15");
  EXPECT_EQ(ServeDateCaption({2022, 1, 1}), "Saturday, Jan. 1");
  // Each day has two columns, so digit d stands at column 2 * (d - 1): Monday at 2, Wednesday at
  // 6. The text keeps 14 characters and the days line up from row to row.
  EXPECT_EQ(WeekDaysText("246"), "  M   W   F   ");
  EXPECT_EQ(WeekDaysText("17"), "S           S ");
  EXPECT_EQ(WeekDaysText("X"), "");
}

TEST(ServeDates, WhichLinesReadBack) {
  struct Row {
    const char* line;
    bool readable;
    const char* days;
    const char* prefix;
  };
  // Blanks around the digits and a comma inside the quotes are accepted. A quote within the
  // prefix, a missing prefix or a digit above 8 makes the whole line unreadable.
  for (const Row row : {Row{"X,\"\"", true, "X", ""}, Row{"246,\"Serve on:\"", true, "246", "Serve on:"},
                        Row{"35 , \"Report, please\"", true, "35", "Report, please"},
                        Row{"2,\"Say \"hi\" now\"", false, "", ""}, Row{"Q,\"\"", false, "", ""},
                        Row{"", false, "", ""}, Row{"9,\"x\"", false, "", ""}, Row{"X", false, "", ""}}) {
    const auto r = ParseReminderLine(row.line);
    ASSERT_EQ(r.has_value(), row.readable) << row.line;
    if (!r) continue;
    EXPECT_EQ(r->days, row.days);
    EXPECT_EQ(r->prefix, row.prefix);
    // A line that was read must read back the same after it is written out again.
    EXPECT_EQ(ParseReminderLine(ReminderLineText(*r))->prefix, r->prefix);
  }
}

class ReminderFileTest : public PrintingTest {
 protected:
  std::vector<std::string> Seven() {
    return {"246,\"Lunch on:\"", "X,\"\"", "35,\"After school\"", "1,\"\"", "X,\"\"", "X,\"\"", "7,\"Saturday\""};
  }
};

TEST_F(ReminderFileTest, SevenStagesFillFromTheFile) {
  WriteLines(s().fs, kReminderFile, Seven());
  // Stage 5 loses its title, which hides its row.
  s().core.site.ConsequenceTable[5][0] = "";
  ASSERT_TRUE(FillReminders(s()));  // today Wednesday 15 Sep 2021
  const auto& r = s().printing.reminders;
  // Today is a Wednesday, so "246" passes over the 15th and gives Friday the 17th.
  EXPECT_EQ(r[1].date, (Date{2021, 9, 17}));
  EXPECT_EQ(r[1].prefix, "Lunch on:");
  EXPECT_FALSE(r[2].hasDate);
  EXPECT_EQ(r[3].date, (Date{2021, 9, 16}));
  EXPECT_EQ(r[4].date, (Date{2021, 9, 19}));
  EXPECT_FALSE(r[5].shown) << "a stage without a title has no row";
  EXPECT_EQ(r[7].date, (Date{2021, 9, 18}));
  EXPECT_TRUE(asked.empty());
}

TEST_F(ReminderFileTest, ADamagedLineIsRepairedAlone) {
  std::vector<std::string> lines = Seven();
  // Index 2 is the line of stage 3; the inner quotes make it unreadable while its neighbours stay
  // good.
  lines[2] = "35,\"Serve \"after\" school\"";
  WriteLines(s().fs, kReminderFile, lines);
  answer = ui::MsgResult::OK;
  ASSERT_TRUE(FillReminders(s()));
  ASSERT_EQ(asked.size(), 1u);
  // The repair puts in a line without date or prefix and leaves the other six as they were.
  lines[2] = "X,\"\"";
  EXPECT_EQ(t.Lines(kReminderFile), lines);
  EXPECT_EQ(s().printing.reminders[1].prefix, "Lunch on:");
}

TEST_F(ReminderFileTest, ACancelledRepairWritesNothing) {
  WriteLines(s().fs, kReminderFile, {"246,\"Lunch on:\"", "garbage"});
  // The whole text is compared, so even a rewrite with equal lines but other line ends would show.
  const std::string before = t.Read(kReminderFile);
  answer = ui::MsgResult::Cancel;
  EXPECT_FALSE(FillReminders(s()));
  EXPECT_EQ(t.Read(kReminderFile), before);
}

TEST_F(ReminderFileTest, SavingReplacesOneLineAndRefusesAQuote) {
  WriteLines(s().fs, kReminderFile, Seven());
  ASSERT_TRUE(SaveReminder(s(), 2, "268", "Serve on:"));
  std::vector<std::string> lines = Seven();
  // Stages count from 1 and lines from 0, so stage 2 is the second line.
  lines[1] = "268,\"Serve on:\"";
  EXPECT_EQ(t.Lines(kReminderFile), lines);
  // A quote in the prefix would give a line that can't be read back, so it is refused before the
  // file is touched.
  EXPECT_FALSE(SaveReminder(s(), 3, "2", "Say \"now\""));
  EXPECT_EQ(t.Lines(kReminderFile), lines);
}

TEST(ServeDates, DaysFromTheEditorBoxes) {
  // Nine entries let the index equal the digit, from 1 to 8.
  std::array<bool, 9> boxes{};
  EXPECT_EQ(DaysFromBoxes(boxes), "X");
  boxes[2] = boxes[4] = boxes[8] = true;
  EXPECT_EQ(DaysFromBoxes(boxes), "248");
}

}  // namespace
}  // namespace kvt::test
