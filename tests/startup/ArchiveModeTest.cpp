// Archive mode at start: the labels of archive folders, the month-first
// version date, and the switch into an archive folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/calendar/SchoolYear.h"
#include "platform/fs/TextFile.h"
#include "startup/ArchiveMode.h"
#include "core/calendar/VersionDate.h"
#include "core/calendar/YearFolderPath.h"
#include "startup/YearNames.h"
#include "state/ProgramState.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

// Only the last component counts, and it must equal the year name whole, whatever its case. In
// d:\kvt2021\kvt21 the parent stays and just the end becomes OLDkvt21, while d:\xkvt21 and
// d:\kvt21\data give nothing. A trailing backslash is dropped from the result.
TEST(BesideYearFolder, WorksOnWholeComponents) {
  struct Case {
    const char* path;
    std::optional<std::string> old;
  };
  const Case cases[] = {
      {"c:\\kvt\\kvt21", "c:\\kvt\\OLDkvt21"},
      {"d:\\kvt2021\\kvt21", "d:\\kvt2021\\OLDkvt21"},
      {"d:\\kvt21\\kvt21", "d:\\kvt21\\OLDkvt21"},
      {"c:\\kvt\\kvt21\\", "c:\\kvt\\OLDkvt21"},
      {"c:\\kvt\\KVT21", "c:\\kvt\\OLDkvt21"},
      {"kvt21", "OLDkvt21"},
      {"d:\\kvt21\\data", std::nullopt},
      {"d:\\xkvt21", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BesideYearFolder(c.path, "kvt21", "OLDkvt21"), c.old) << c.path;
}

// Two digits become a full year only when that year lies before the given one and not too far
// back: for 2021, 06 up to 20 are taken, while 05, the current 21 and the later 22 are refused.
// Letters and a single digit are refused too.
TEST(ArchiveFirstYear, Table) {
  struct Case {
    const char* digits;
    std::optional<int> year;
  };
  const Case cases[] = {
      {"19", 2019},         {"06", 2006},         {"20", 2020},         {"05", std::nullopt},
      {"21", std::nullopt}, {"22", std::nullopt}, {"ab", std::nullopt}, {"9", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ArchiveFirstYear(c.digits, 2021), c.year) << c.digits;
  // The window moves with the school year: 21 is refused for 2021 above but is a past year for
  // 2022.
  EXPECT_EQ(ArchiveFirstYear("21", 2022), 2021);
  // The century follows from the window, so 99 seen from 2005 is 1999 and not 2099.
  EXPECT_EQ(ArchiveFirstYear("99", 2005), 1999);
  EXPECT_EQ(DataYearLabel(ArchivedData(1999)), "Archived Data 1999-2000");
}

// The year turns on August 1: for kvt21, 08-01-21 is current and 07-31-21 is earlier. A day-first
// reading would make 08-01-21 January 8 and so wrongly earlier. Text that is no date counts as
// earlier.
TEST(VersionFromEarlierYear, ReadsTheVersionMonthFirst) {
  struct Case {
    const char* version;
    const char* kvtDir;
    bool earlier;
  };
  const Case cases[] = {
      {"08-09-21", "kvt21", false}, {"08-01-21", "kvt21", false}, {"07-31-21", "kvt21", true},
      {"08-09-21", "kvt22", true},  {"12-31-20", "kvt21", true},  {"not a date", "kvt21", true},
  };
  for (const Case& c : cases) EXPECT_EQ(VersionFromEarlierYear(c.version, c.kvtDir), c.earlier) << c.version;
  ASSERT_TRUE(ReadVersionDate("08-09-21"));
  EXPECT_EQ(*ReadVersionDate("08-09-21"), (Date{2021, 8, 9}));
}

// Each test runs once per date order, which the parameter hands to the state. The folders kvt19
// and kvt05 exist for the switch; kvt17 is left out on purpose, for the test of a missing archive.
class ArchiveSwitch : public ::testing::TestWithParam<DateOrder> {
 protected:
  void SetUp() override {
    SetYearNames(t.s());
    std::filesystem::create_directories(t.root() / "kvt" / "kvt19");
    std::filesystem::create_directories(t.root() / "kvt" / "kvt05");
  }
  void UseSchoolYear(int year) {
    t.s().install.schoolYear = year;
    // The folder names are worked out from the school year, so they must be set again after it
    // changes.
    SetYearNames(t.s());
  }
  test::TestState t{test::StateOptions{GetParam()}};
};

TEST_P(ArchiveSwitch, AYearFolderGetsItsLabelWithOrWithoutTheDollar) {
  for (const char* line : {"c:\\kvt\\kvt19", "$c:\\kvt\\kvt19"}) {
    // Going back to this year's folder makes the second pass prove its own switch, not the folder
    // left by the first.
    t.s().fs.ChDir("c:\\kvt\\kvt21");
    EXPECT_TRUE(SetArchiveText(t.s(), line));
    EXPECT_EQ(t.s().core.dataYear, ArchivedData(2019));
    EXPECT_EQ(t.s().startup.DataFolder, "c:\\kvt\\kvt19");
    EXPECT_TRUE(NamesEqual(LastPathComponent(t.s().fs.CurDir()), "kvt19")) << t.s().fs.CurDir();
  }
}

TEST_P(ArchiveSwitch, AFolderOfNoListedYearGetsTheBareLabelWithoutAskingACurrentProgram) {
  EXPECT_TRUE(SetArchiveText(t.s(), "c:\\kvt\\kvt05"));
  // 05 is outside the years accepted for 2021, so the folder is opened with year 0, which stands
  // for the label without years.
  EXPECT_EQ(t.s().core.dataYear, ArchivedData(0));
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_P(ArchiveSwitch, AnOlderProgramIsAskedToUpdateOnEitherDateOrder) {
  UseSchoolYear(2022);  // the version date 08-09-21 is then from last year
  std::filesystem::create_directories(t.root() / "kvt" / "kvt22");
  int updates = 0;
  t.s().ports.maintenance.updateSoftware = [&](ProgramState&) { ++updates; };

  // Cancel declines the update and the archive still opens; OK, further down, runs the update once
  // and ends the program instead of returning.
  t.host().AnswerMessage(ui::MsgResult::Cancel, "from an earlier year");
  EXPECT_TRUE(SetArchiveText(t.s(), "c:\\kvt\\kvt05"));
  EXPECT_EQ(t.s().core.dataYear, ArchivedData(0));
  EXPECT_EQ(updates, 0);

  t.host().AnswerMessage(ui::MsgResult::OK, "from an earlier year");
  EXPECT_TRUE(test::EndReason([&] { SetArchiveText(t.s(), "c:\\kvt\\kvt05"); }).has_value());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_P(ArchiveSwitch, AMissingArchiveDropsTheRequestAndEnds) {
  t.Write("InArchive.txt", "c:\\kvt\\kvt17\r\n");
  t.host().AnswerMessage(ui::MsgResult::OK, "with the archive you have selected.");
  EXPECT_TRUE(test::EndReason([&] { SetArchiveText(t.s(), "c:\\kvt\\kvt17"); }).has_value());
  // The request file must go, or the next start would ask for the same missing folder again.
  EXPECT_FALSE(std::filesystem::exists(t.DataFolder() / "InArchive.txt"));
  EXPECT_TRUE(t.s().core.dataYear.IsCurrent());
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

// What the start-up's archive line gives: the label the windows and the
// reports show, the folder entered, and this year's folder names, which
// an archive never moves.
TEST_P(ArchiveSwitch, TheArchiveLineGivesTheLabelAndTheFolders) {
  struct Case {
    const char* what;
    const char* line;  // nullptr: no archive asked for
    const char* label;
    const char* dataFolder;
    bool ends;
  };
  const Case cases[] = {
      {"this year", nullptr, "current", "", false},
      {"an archived year", "c:\\kvt\\kvt19", "Archived Data 2019-2020", "c:\\kvt\\kvt19", false},
      {"the $ form", "$c:\\kvt\\kvt19", "Archived Data 2019-2020", "c:\\kvt\\kvt19", false},
      {"a missing folder", "$c:\\kvt\\kvt17", "current", "", true},
  };
  for (const Case& c : cases) {
    // A fresh state for each row, since a switch changes the data year, the data folder and the
    // current folder.
    test::TestState run{test::StateOptions{GetParam()}};
    SetYearNames(run.s());
    std::filesystem::create_directories(run.root() / "kvt" / "kvt19");
    if (c.line) {
      // The answer is queued only for the row that shows the box; the check for pending answers at
      // the end proves it was used.
      if (c.ends) run.host().AnswerMessage(ui::MsgResult::OK, "with the archive you have selected.");
      const bool ended = test::EndReason([&] { SetArchiveText(run.s(), c.line); }).has_value();
      EXPECT_EQ(ended, c.ends) << c.what;
    }
    EXPECT_EQ(DataYearLabel(run.s().core.dataYear), c.label) << c.what;
    EXPECT_EQ(run.s().startup.DataFolder, c.dataFolder) << c.what;
    EXPECT_EQ(YearFolderName(run.s()), "kvt21") << c.what;
    EXPECT_EQ(LastYearFolderName(run.s()), "kvt20") << c.what;
    EXPECT_EQ(TnLFolderName(run.s()), "TnLkvt21\\") << c.what;
    EXPECT_EQ(ThisSchoolYearText(run.s()), "2021-2022") << c.what;
    EXPECT_EQ(run.host().PendingAnswers(), 0u) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(DateOrders, ArchiveSwitch, ::testing::Values(DateOrder::MonthFirst, DateOrder::DayFirst),
                         [](const ::testing::TestParamInfo<DateOrder>& paramInfo) {
                           // The suffix becomes part of the test name, where GoogleTest accepts
                           // only letters, digits and underscores.
                           return std::string(paramInfo.param == DateOrder::MonthFirst ? "MonthFirst" : "DayFirst");
                         });

}  // namespace
}  // namespace kvt
