// The 14-day calendar: which cell holds which day for each weekday and
// early in the year, the squares and demerits of a day's events, the
// entries the walk leaves out, and the window with its printed page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "recordscreen/Video.h"
#include "recordscreen/calendar/RolloverCalendar.h"
#include "recordscreen/windows/frmDisplayWindow.h"
#include "tests/recordscreen/RecordScreenFixture.h"

namespace kvt::test {
namespace {

// Moves the clock, fills the record buffer and has the 14-day calendar built from them, then reads
// single cells. Cells run in rows of seven from Sunday; today is in the row 14 to 20 and each cell
// before it is a day earlier, so with today on a Wednesday at 17, yesterday is 16 and ten days ago
// is 7. Today has to come before the build, since the day number decides what is drawn. The last
// test opens the same calendar as a window.
class RolloverCalendarTest : public RecordScreenFixture {
 protected:
  // Today moved to that date (the school year began on Sunday, August 8).
  void Today(int year, int month, int day) {
    t.clock().Set(DateTime{Date{year, month, day}, 9, 0, 0});
    TODAY(s());
  }
  std::vector<int> ShownCells(const RolloverCalendar& cal) {
    std::vector<int> shown;
    for (int c = 0; c < kCalendarCells; ++c) {
      if (cal[static_cast<std::size_t>(c)].shown) shown.push_back(c);
    }
    return shown;
  }
  std::string TodayCell(const RolloverCalendar& cal, int cell) { return cal[static_cast<std::size_t>(cell)].dayOfMonth; }
};

TEST_F(RolloverCalendarTest, TodayStandsInTheThirdRowUnderItsWeekday) {
  struct Case {
    int month, day;
    int todayCell, firstCell;
  };
  // Weekdays 1 to 7 put today at 14 to 20, and the first of the fourteen days lies 13 cells
  // before: 17 - 13 = 4 for the Wednesday.
  const Case cases[] = {{9, 19, 14, 1}, {9, 18, 20, 7}, {9, 15, 17, 4}};  // Sunday, Saturday, Wednesday
  for (const Case& c : cases) {
    Today(2021, c.month, c.day);
    s().core.CurrentRecord = RecordBuilder().Build();
    const RolloverCalendar cal = BuildRolloverCalendar(s());
    const std::vector<int> shown = ShownCells(cal);
    ASSERT_EQ(shown.size(), 14u) << c.day;
    EXPECT_EQ(shown.front(), c.firstCell) << c.day;
    EXPECT_EQ(shown.back(), c.todayCell) << c.day;
    EXPECT_EQ(TodayCell(cal, c.todayCell), (c.day < 10 ? "0" : "") + std::to_string(c.day));
  }
  EXPECT_EQ(CalendarCellOf(14, 1), 14);
  EXPECT_EQ(CalendarCellOf(14, 7), 20);
}

TEST_F(RolloverCalendarTest, EarlyInTheYearOnlyTheDaysSinceTheStartAreDrawn) {
  Today(2021, 8, 12);  // day 5, a Thursday
  ASSERT_EQ(DayNumber(s().core.dj), 5);
  s().core.CurrentRecord = RecordBuilder().Build();
  const RolloverCalendar cal = BuildRolloverCalendar(s());
  // Day 1 was the Sunday, so the five days fill 14 to 18 and nothing before them is shown.
  EXPECT_EQ(ShownCells(cal), (std::vector<int>{14, 15, 16, 17, 18}));
  EXPECT_EQ(TodayCell(cal, 18), "12");
  EXPECT_EQ(TodayCell(cal, 14), "08");
}

TEST_F(RolloverCalendarTest, EventsFillTheirDaysSquaresAndAddUpTheDemerits) {
  Today(2021, 9, 15);
  // The ages in the entries count back from kToday, so the clock has to stand on that day for
  // Ago(1) to fall in yesterday's cell.
  ASSERT_EQ(DayNumber(s().core.dj), kToday);
  s().core.site.ShortWindowDays = 5;
  // Nine events yesterday, a minor and a direct assignment two days ago,
  // then an old non-progressive one (skipped), one dated tomorrow (skipped)
  // and a regular one of the same age as the non-progressive.
  std::vector<std::string> history(9, Inf('B', 1));
  history[0] = "DabB@X" + Ago(1);
  history.insert(history.end(), {Minor('T', 2), Direct('3', 2), "DabB@X" + Ago(10), Inf('C', -1), Inf('A', 10)});
  StudentRecord r = RecordBuilder().History(history).Build();
  s().core.CurrentRecord = r;
  const RolloverCalendar cal = BuildRolloverCalendar(s());
  const CalendarCell& yesterday = cal[16];
  EXPECT_EQ(yesterday.squares[0], kCalendarNonProg);
  for (std::size_t k = 1; k < 7; ++k) EXPECT_EQ(yesterday.squares[k], kCalendarInfraction) << k;
  // A day has eight squares, 0 to 7. Nine events do not fit, so the last square shows the overflow
  // while the demerits still count all nine.
  EXPECT_EQ(yesterday.squares[7], kCalendarOverflow);
  EXPECT_EQ(yesterday.demerits, 18);  // nine infractions of code B, two each
  const CalendarCell& twoAgo = cal[15];
  EXPECT_EQ(twoAgo.squares[0], kCalendarMinor);
  EXPECT_EQ(twoAgo.squares[1], kCalendarDirect);
  // Minor T gives 1; the direct assignment to 3 counts as the lowest total above level two, 9 + 1
  // = 10; together 11.
  EXPECT_EQ(twoAgo.demerits, 1 + s().core.site.LevelTwoMax + 1);
  const CalendarCell& tenAgo = cal[7];
  EXPECT_EQ(tenAgo.squares[0], kCalendarInfraction) << "the regular one only";
  EXPECT_FALSE(tenAgo.squares[1]);
  EXPECT_EQ(tenAgo.demerits, 1);
  EXPECT_TRUE(cal[17].shortWindow);
  EXPECT_TRUE(cal[13].shortWindow);
  EXPECT_FALSE(cal[12].shortWindow);
}

TEST_F(RolloverCalendarTest, AnExtensionLinkEndsTheWalk) {
  Today(2021, 9, 15);
  StudentRecord r = RecordBuilder().History({Inf('B', 1), Inf('B', 2), Inf('B', 3), "EXTE0002", Inf('B', 4)}).Build();
  s().core.CurrentRecord = r;
  const RolloverCalendar cal = BuildRolloverCalendar(s());
  // Three days ago is cell 14 and four days ago is cell 13; the link stands between them.
  EXPECT_TRUE(cal[14].demerits);
  EXPECT_FALSE(cal[13].demerits) << "past the link";
}

TEST_F(RolloverCalendarTest, TheWindowDrawsTheCalendarAndPrintsItsImage) {
  Today(2021, 9, 15);
  frmVideo& w = Screen();
  Load(RecordBuilder().History({Inf('B', 1)}).Build());
  s().core.StudentCount = 1;
  s().core.registers.StudentName = "John Doe";
  Video(s());
  w.Command7.SetVisible(true);
  std::string caption, yesterdayDigits;
  // These start at the values that fail, so a window that never opened cannot pass.
  bool squareShown = false, helpAfterPrint = true, buttonsBack = false;
  std::size_t printed = 0;
  // Runs while the click on Command7 is held by the modal window, and has to close it. What it
  // sees is copied out, as the checks come after the window is closed.
  t.host().OnModal(frmDisplayWindow::kName, [&](ui::Form& f) {
    auto& cal = dynamic_cast<frmDisplayWindow&>(f);
    caption = cal.Caption();
    yesterdayDigits = cal.Label2(16).Caption();
    // Eight squares a cell, so 8 * 16 is the first square of yesterday.
    squareShown = cal.Label3(8 * 16).Visible() && cal.Label3(8 * 16).BackColor() == kCalendarInfraction;
    const std::size_t before = t.host().PrintedDocuments().size();
    cal.cmdPrint.UserClick();
    printed = t.host().PrintedDocuments().size() - before;
    helpAfterPrint = cal.help.Visible();
    buttonsBack = cal.cmdPrint.Visible() && cal.cmdClose.Visible() && cal.chkhelp.Visible();
    cal.cmdClose.UserClick();
  });
  w.Command7.UserClick();
  EXPECT_EQ(caption, "14 Day Roll Over Window for John Doe - " + s().core.dt);
  EXPECT_EQ(yesterdayDigits, "14");
  EXPECT_TRUE(squareShown);
  EXPECT_EQ(printed, 1u);
  EXPECT_FALSE(helpAfterPrint) << "help was off";
  EXPECT_TRUE(buttonsBack);
  EXPECT_EQ(OnFile().Bytes(), s().core.CurrentRecord.Bytes()) << "the calendar writes nothing";
}

}  // namespace
}  // namespace kvt::test
