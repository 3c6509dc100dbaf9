/*
 * Checks how demerits turn into a level and what follows from it: threshold flags, projected dates
 * back on each level, and consequence texts. The tests put a built student record into the program
 * state, run the function under test, and compare the fields or texts it leaves. Level() drives
 * ComputeLevel, Project() drives ProjectLevelDates, and SetThresholdFlags is tried on plain text.
 * Expected numbers rest on level maximums of 4, 9 and 14 demerits and a 14-day window, except
 * where a test sets other limits.
 */
#include <gtest/gtest.h>

#include "core/standing/ConsequenceText.h"
#include "core/standing/Level.h"
#include "core/standing/LevelProjection.h"
#include "core/standing/Standing.h"
#include "platform/clock/Date.h"
#include "tests/core/StandingFixture.h"

namespace kvt {
namespace {

using test::Direct;
using test::Force;
using test::Inf;
using test::RecordBuilder;

class ComputeLevelTest : public test::StandingFixture {
 protected:
  // Loads a record with the given demerits, flag register and level marks, then computes its
  // level. A "?" in the six-character register is a free place; the default marks "..4" stand for
  // a student who has not been below level One.
  void Level(const std::string& demerits, const std::string& flags = "??????", const std::string& marks = "..4") {
    StudentRecord r = RecordBuilder().Flags(flags).Build();
    r.SetDemeritCount(demerits);
    r.SetLevelMarks(marks);
    Load(r);
    ComputeLevel(s());
  }
};

// The cases sit on both sides of each maximum: 4 is still level One and 5 is level Two. The digit
// runs against the title, so level One is "4" and level Four is "1".
TEST_F(ComputeLevelTest, DigitAndTitleByTheLevelMaximums) {
  struct Case {
    std::string demerits, digit, title;
  } cases[] = {
      {"0", "4", "  Quorin Level One"},   {"4", "4", "  Quorin Level One"}, {"5", "3", " Quorin Level Two"},
      {"9", "3", " Quorin Level Two"},    {"10", "2", " Quorin Level Three"}, {"14", "2", " Quorin Level Three"},
      {"15", "1", " Quorin Level Four"}, {"99", "1", " Quorin Level Four"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.demerits);
    Level(c.demerits);
    EXPECT_EQ(s().core.LevelDigit, c.digit);
    EXPECT_EQ(s().core.LevelTitleText, c.title);
    EXPECT_EQ(s().core.CurrentDemerits, std::stol(c.demerits));
  }
}

// A "+" in the register overrides the count on the record: 0 demerits are raised to 15, one above
// level Three's maximum of 14, so digit and title agree with the number shown.
TEST_F(ComputeLevelTest, PlusLocksOnLevelFour) {
  Level("0", "M+????");
  EXPECT_EQ(s().core.LevelDigit, "1");
  EXPECT_EQ(s().core.CurrentDemerits, 15);
  EXPECT_EQ(s().core.LevelTitleText, " Quorin Level Four");
}

// The third mark holds the lowest digit reached. 12 demerits turn "4" into "2"; a later count of 0
// brings the level back to "4" but must leave the stored "2" and the characters before it alone.
TEST_F(ComputeLevelTest, LevelMarkKeepsTheWorstLevelReached) {
  Level("12");
  EXPECT_EQ(OnFile().LevelMarks(), "..2");
  Level("0", "??????", "\\+2");
  EXPECT_EQ(s().core.LevelDigit, "4");
  EXPECT_EQ(OnFile().LevelMarks(), "\\+2");
}

// Without the ThresholdsOn file the register stays as loaded. With it, 10 demerits (level Three)
// add "]" and "|", and a return to level One clears "]" and "*" but keeps the bar.
TEST_F(ComputeLevelTest, ThresholdMarksOnlyWhileTheMarkerExists) {
  Level("10", "M?????");
  EXPECT_EQ(OnFile().FlagRegister(), "M?????");
  t.Write("ThresholdsOn", "");
  Level("10", "M?????");
  EXPECT_EQ(OnFile().FlagRegister(), "M]|???");
  Level("0", "M]|*??");
  EXPECT_EQ(OnFile().FlagRegister(), "M?|???");
}

// A scan fixes the answer about the marker file when it starts. The file appears after that, so
// levels computed inside the scan still set no marks, and the end of the inner scan must not end
// the outer one. Once the outer scan is gone, the file is looked for again.
TEST_F(ComputeLevelTest, ScanLooksAtTheMarkerOnceAndNests) {
  {
    ThresholdMarksScan scan(s());
    t.Write("ThresholdsOn", "");
    Level("10", "M?????");
    EXPECT_EQ(OnFile().FlagRegister(), "M?????");
    {
      ThresholdMarksScan inner(s());
      Level("10", "M?????");
      EXPECT_EQ(OnFile().FlagRegister(), "M?????");
    }
    Level("10", "M?????");
    EXPECT_EQ(OnFile().FlagRegister(), "M?????");
  }
  Level("10", "M?????");
  EXPECT_EQ(OnFile().FlagRegister(), "M]|???");
}

// With a shared folder set, a marker in the local folder has no effect; the one in the shared
// folder does. 20 demerits are level Four, hence "[" and not "]".
TEST_F(ComputeLevelTest, MarkerInTheSharedFolderWhenSharing) {
  std::filesystem::create_directories(t.root() / "share");
  s().core.sharing.SetSharedFolder("c:\\share\\");
  t.Write("ThresholdsOn", "");
  Level("20", "??????");
  EXPECT_EQ(OnFile().FlagRegister(), "??????");
  t.Write("c:\\share\\ThresholdsOn", "");
  Level("20", "??????");
  EXPECT_EQ(OnFile().FlagRegister(), "[|????");
}

TEST(SetThresholdFlagsTest, Rules) {
  struct Case {
    const char* flags;
    const char* q;
    const char* out;
  } cases[] = {
      {"??????", "4", "4"},        // level One without marks: no change
      {"M]|*??", "4", "M?|???"},   // with a mark: as for level Two
      {"[]*???", "3", "??????"},
      {"M|????", "3", "3"},        // nothing to clear
      {"??????", "2", "]|????"},   // the bar comes with the first mark
      {"M[|???", "2", "M]|???"},   // "[" freed, then taken by "]"
      {"M]????", "2", "2"},        // already marked
      {"MF????", "2", "MF]|??"},
      {"MF]*??", "1", "MF|?[?"},   // "[" into the first place free before
      {"M]????", "1", "M|[???"},
      {"M[????", "1", "1"},
      {"M]|FWO", "1", "M?|FWO"},   // no free place: "[" is not set
      {"MFWOX!", "2", "2"},        // no free place for "]" either
      {"??????", "9", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flags) + " " + c.q);
    EXPECT_EQ(SetThresholdFlags(c.flags, c.q), c.out);
  }
}

class ProjectionTest : public test::StandingFixture {
 protected:
  // "kept" is a value no projection writes, so a test can tell dates left untouched from dates set
  // to "n/a".
  void SetUp() override {
    StandingFixture::SetUp();
    s().core.BackOnLevelDate1 = s().core.BackOnLevelDate2 = s().core.BackOnLevelDate3 = "kept";
  }
  // Goes through the state's own clock and date format, so the expected text matches the projected
  // one on whatever day the test runs.
  std::string InDays(long days) { return s().dates.ShortDate(AddDays(s().clock->Today(), days)); }
  void Project(const std::vector<std::string>& history, const std::string& flags = "??????") {
    s().core.CurrentRecord = RecordBuilder().Flags(flags).History(history).Build();
    ProjectLevelDates(s());
  }
};

// An entry stops counting 14 days after its date, and a level's date is the day the remaining sum
// fits its maximum. With 5 today and 6 ten days ago the sum is 11, level Three; in 4 days the 6
// drops out, leaving 5, level Two; in 14 days the 5 goes too, level One.
TEST_F(ProjectionTest, DatesBackOnEachLevel) {
  struct Case {
    const char* name;
    std::vector<std::string> history;
    std::string one, two, three;  // "" = n/a; else days from today in the text
    std::string flags = "??????";
  };
  // Days as texts so the table reads plainly; "n/a" stays as it is.
  const std::vector<Case> cases = {
      {"5 today", {Inf('E', 0)}, "14", "n/a", "n/a"},
      {"5 ten days ago", {Inf('E', 10)}, "4", "n/a", "n/a"},
      {"nothing inside the window", {Inf('E', 15), Inf('F', 20)}, "n/a", "n/a", "n/a"},
      {"5 today and 6 ten days ago", {Inf('E', 0), Inf('F', 10)}, "14", "4", "n/a"},
      {"@ is shifted by the non-progressive days", {"DabE@X" + test::Ago(0)}, "7", "n/a", "n/a"},
      {"! students are shifted by the short window", {Inf('E', 0)}, "7", "n/a", "n/a", "!?????"},
      {"an entry a full window old weighs nothing and ends nothing", {Inf('E', 14), Inf('F', 1)}, "13", "n/a",
       "n/a"},
      {"contacts, served and Bravo are passed over",
       {test::Contact(0), "So13.-" + test::Ago(0), test::Bravo('9', 0), Inf('E', 2)}, "12", "n/a", "n/a"},
      {"a restart marker ends the walk", {Inf('E', 0), test::Restart(1), Inf('F', 2)}, "14", "n/a", "n/a"},
      {"an entry older than the window ends the walk", {Inf('E', 0), Inf('F', 15), Inf('F', 1)}, "14", "n/a",
       "n/a"},
      // The projection values these by character 6, unlike the standing.
      {"FORCE2 weighs 5", {Force('2', 0)}, "14", "n/a", "n/a"},
      {"FORCE3 weighs level Two's maximum + 1", {Force('3', 0)}, "14", "14", "n/a"},
      {"a degree-4 assignment weighs level Three's maximum + 1", {Direct('4', 3)}, "11", "11", "11"},
      {"a fresh start weighs nothing", {test::Fresh(0)}, "n/a", "n/a", "n/a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Project(c.history, c.flags);
    auto expected = [this](const std::string& d) { return d == "n/a" ? d : InDays(std::stol(d)); };
    EXPECT_EQ(s().core.BackOnLevelDate1, expected(c.one));
    EXPECT_EQ(s().core.BackOnLevelDate2, expected(c.two));
    EXPECT_EQ(s().core.BackOnLevelDate3, expected(c.three));
  }
}

// Both halves run the two calculations on the same record, to pin down that they disagree on
// purpose.
TEST_F(ProjectionTest, DegreeTwoAndForceTwoDifferFromTheStanding) {
  // The standing weighs FORCE2 as level One's maximum + 1 and, with "k", a
  // degree-2 assignment as 1; the projection weighs both 5.
  s().core.kvt.SpecialRequest = "k";
  Load(RecordBuilder().History({Direct('2', 0)}).Build());
  ASSERT_TRUE(UpdateStanding(s()));
  EXPECT_EQ(s().core.CurrentRecord.DemeritCount(), "1 ");
  ProjectLevelDates(s());
  EXPECT_EQ(s().core.BackOnLevelDate1, InDays(14));

  // With level One's maximum at 6, the standing counts FORCE2 as 6 + 1 = 7, while the projection's
  // 5 stays within level One, so there is no date to come back on.
  s().core.site.LevelOneMax = 6;
  Load(RecordBuilder().History({Force('2', 0)}).Build());
  ASSERT_TRUE(UpdateStanding(s()));
  EXPECT_EQ(s().core.CurrentRecord.DemeritCount(), "7 ");
  ProjectLevelDates(s());
  EXPECT_EQ(s().core.BackOnLevelDate1, "n/a");
}

// Such a history stops the projection before it writes, so earlier dates stay in place instead of
// turning into "n/a".
TEST_F(ProjectionTest, HistoryStartingWithRestartOrFreeKeepsTheDates) {
  Project({test::Restart(0), Inf('E', 1)});
  EXPECT_EQ(s().core.BackOnLevelDate1, "kept");
  Project({});
  EXPECT_EQ(s().core.BackOnLevelDate3, "kept");
}

TEST_F(ProjectionTest, NextLevelDateIsTheDateBackOnLevelOne) {
  s().core.CurrentRecord = RecordBuilder().History({Inf('E', 10)}).Build();
  EXPECT_EQ(BackOnLevelOneDate(s()), InDays(4));
  NextLevelDate(s());
  EXPECT_EQ(s().core.registers.DateWork, InDays(4));
}

// A printout projects many students: the record form reads the record it
// is given and leaves the screen's student and its dates alone.
TEST_F(ProjectionTest, TheRecordFormProjectsTheGivenRecordOnly) {
  s().core.CurrentRecord = RecordBuilder().History({Inf('E', 0)}).Build();
  const StudentRecord shown = s().core.CurrentRecord;
  const std::optional<LevelDates> dates =
      ProjectLevelDates(s(), RecordBuilder().History({Inf('E', 0), Inf('F', 10)}).Build());
  ASSERT_TRUE(dates.has_value());
  EXPECT_EQ(dates->levelOne, InDays(14));
  EXPECT_EQ(dates->levelTwo, InDays(4));
  EXPECT_EQ(dates->levelThree, "n/a");
  EXPECT_EQ(BackOnLevelOneDate(s(), RecordBuilder().History({test::Restart(0), Inf('E', 1)}).Build()), std::nullopt);
  EXPECT_EQ(s().core.CurrentRecord, shown);
  EXPECT_EQ(s().core.BackOnLevelDate1, "kept");
  EXPECT_EQ(s().core.BackOnLevelDate2, "kept");
}

// With 0 non-progressive days an "@" entry made today has no days left to count, hence "n/a". The
// plain entry must reach the full 400 days ahead.
TEST_F(ProjectionTest, LongWindowsProjectWithoutRunningOffTheTable) {
  s().core.site.DaysInWindow = 400;
  s().core.site.NonProgDays = 0;
  Project({"DabE@X" + test::Ago(0)});
  EXPECT_EQ(s().core.BackOnLevelDate1, "n/a");
  Project({Inf('E', 0)});
  EXPECT_EQ(s().core.BackOnLevelDate1, InDays(400));
}

class ConsequenceTextTest : public test::StandingFixture {
 protected:
  // Each row's texts carry its own number, so an expected text shows which row was read.
  void SetUp() override {
    StandingFixture::SetUp();
    auto& table = s().core.site.ConsequenceTable;
    table[0] = {"free", "free"};
    for (std::size_t r = 1; r <= 7; ++r) {
      table[r] = {"Stage " + std::to_string(r), "slip " + std::to_string(r)};
    }
    table[8] = {"Suspension", ""};
    table[9] = {"In-School Suspension", ""};
  }
  std::string Owed(std::uint8_t code, const std::string& word) {
    s().core.CurrentRecord.SetConsequenceByte(code);
    return ConsequenceOwedText(s(), word);
  }
};

// Bytes 9 and 8 both lead to stage 3 for a title, the first as owed and the second as served. For
// a slip, the served byte falls back to slip 1. The highest byte, 255, ends at row 7 and does not
// run on into the suspension rows.
TEST_F(ConsequenceTextTest, OwedTextForSlipsAndTitles) {
  EXPECT_EQ(Owed(9, "prntslp"), " 3owes slip 3");
  EXPECT_EQ(Owed(8, "prntslp"), "  slip 1");
  EXPECT_EQ(Owed(1, "prntslp"), "0 slip 1");
  EXPECT_EQ(Owed(9, "title"), " 3owes Stage 3");
  EXPECT_EQ(Owed(8, "title"), " 3Stage 3 (served)");
  EXPECT_EQ(Owed(0, "title"), "0 free");
  EXPECT_EQ(Owed(255, "prntslp"), " 7owes slip 7");
}

// Numbers that name no consequence, a negative one included, give an empty text and no error.
TEST_F(ConsequenceTextTest, NameByRowNumber) {
  EXPECT_EQ(ConsequenceName(s(), "4"), "Stage 4");
  EXPECT_EQ(ConsequenceName(s(), "9"), "In-School Suspension");
  EXPECT_EQ(ConsequenceName(s(), "17"), "");
  EXPECT_EQ(ConsequenceName(s(), "-1"), "");
}

}  // namespace
}  // namespace kvt
