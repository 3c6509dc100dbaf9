// Change Start Up Date: the whole tool through its own export and the
// import, its refusals, and the start date kept in step in the shared
// folder and put back by DepartSafely.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "maintenance/allentries/ChangeStartUpDate.h"
#include "maintenance/allentries/StartDateChange.h"
#include "tests/maintenance/AllEntriesSchool.h"

namespace kvt::test {
namespace {

using namespace kvt::maintenance;

// The school starts with answers that carry the change through to its end, so a test sets an
// answer only where it wants another way out. The numbers and dates typed into input boxes are
// queued on the test host instead, in the order the tool asks for them.
class ChangeStartUpDateTest : public ::testing::Test {
 protected:
  ChangeStartUpDateTest() {
    school.answers["Make sure you are ready!"] = ui::MsgResult::Yes;
    school.answers["One more thing!"] = ui::MsgResult::No;
  }
  ProgramState& s() { return school.s(); }
  std::string ExportPath() { return ExportedFilesFolder(s().fs, s().fs.CurDir()) + "\\" + kStartDateExportName; }
  // Compares the whole message, so a text that is merely part of a longer message does not count
  // as told.
  bool Told(const std::string& text) {
    for (const std::string& t : school.told)
      if (t == text) return true;
    return false;
  }
  AllEntriesSchool school;
};

TEST_F(ChangeStartUpDateTest, ExportsChangesTheDateImportsWithNewDayCodesAndAsksForARelaunch) {
  // An entry posted after the school's own export is not lost: the tool
  // imports the export it makes itself.
  school.Put(3, {Inf('C', 1)});
  school.t.host().AnswerInput("716");
  school.t.host().AnswerInput("8/5/2021", "Enter new start up date:");
  // EndReason yields the reason the program ended with, or nullopt when the call simply returned.
  // A finished change has to end the program.
  EXPECT_EQ(EndReason([&] { ChangeStartUpDate(s()); }), "start up date changed");
  // Day codes count from the start date. Moving it from 8/8 back to 8/5 puts it three days
  // earlier, so each code must grow by 3 to keep naming the same calendar day.
  EXPECT_EQ(school.Entries(1), Later(kFirstHistory, 3));
  EXPECT_EQ(school.Entries(2), Later(SecondHistory(), 3));
  EXPECT_EQ(school.Entries(3), Later(std::vector<std::string>{Inf('C', 1)}, 3));
  // A note is found through its entry's text, day code included, so it has to be reachable under
  // the shifted entry or it would be orphaned.
  EXPECT_EQ(school.t.Read(NoteOf("1001", Later(Inf('B', 2), 3))), "late again\r\n");
  EXPECT_EQ(school.t.Lines("NZ.dat"), std::vector<std::string>{"8/5/2021"});
  EXPECT_FALSE(school.t.Exists("NZ.old"));
  EXPECT_TRUE(school.t.Exists(ExportPath()));
  EXPECT_NE(school.t.Read(MasterLogPath(s())).find("User is changing StartUpDate was: 8/8/2021 now: 8/5/2021"),
            std::string::npos);
  EXPECT_TRUE(Told("Now re-launch your program"));
}

TEST_F(ChangeStartUpDateTest, AnAbandonedImportKeepsTheOldDateAndTheProgramGoesOn) {
  school.answers["Caution..."] = ui::MsgResult::Cancel;
  school.t.host().AnswerInput("716");
  school.t.host().AnswerInput("8/5/2021", "Enter new start up date:");
  EXPECT_EQ(EndReason([&] { ChangeStartUpDate(s()); }), std::nullopt);
  EXPECT_EQ(school.t.Read("maindata.dat"), school.studentsBefore);
  EXPECT_EQ(school.t.Lines("NZ.dat"), std::vector<std::string>{"8/8/2021"});
  // The program runs on after a cancelled import, so the date in memory must be the old one as
  // well as the one in NZ.dat. With the two apart, day codes would be read from the wrong start.
  EXPECT_EQ(s().core.StartUpDate, "8/8/2021");
  EXPECT_FALSE(school.t.Exists("NZ.old"));
}

TEST_F(ChangeStartUpDateTest, TheSameDateAgainIsRefusedAndNothingIsWritten) {
  school.t.host().AnswerInput("716");
  // "soon" is no date and leads to a second question. "08-08-21" is then recognised as the
  // 8/8/2021 already in use, so the comparison is by date and not by spelling.
  school.t.host().AnswerInput("soon", "Enter new start up date:");
  school.t.host().AnswerInput("08-08-21", "Enter new start up date:");
  ChangeStartUpDate(s());
  EXPECT_TRUE(Told("The date you have entered is already your start up date"));
  EXPECT_FALSE(school.t.Exists("NZ.old"));
  EXPECT_FALSE(school.t.Exists(ExportPath()));
  EXPECT_EQ(school.t.Read("maindata.dat"), school.studentsBefore);
}

TEST_F(ChangeStartUpDateTest, OnlyTheRightCodeAndOnlyAStationThatKnowsEveryStudent) {
  school.t.host().AnswerInput("999");
  ChangeStartUpDate(s());
  s().core.sharing.SetSharedFolder("c:\\share\\");
  s().core.sharing.NetUserStatus = "Edit";
  ChangeStartUpDate(s());  // no box for the code: the test host would fail it
  // Covers both calls: neither the wrong code 999 nor the "Edit" station with a shared folder gets
  // as far as a question.
  EXPECT_TRUE(school.asked.empty());
  EXPECT_FALSE(school.t.Exists("NZ.old"));
  EXPECT_EQ(school.t.Read("maindata.dat"), school.studentsBefore);
}

TEST_F(ChangeStartUpDateTest, ProposesTheEighthOfAugustOrTodayWhileThatIsToCome) {
  EXPECT_EQ(ProposedStartDate(s()), "08-08-21");
  // On 2 August the eighth is still six days ahead, so today is proposed in its place.
  school.t.clock().Set(DateTime{Date{2021, 8, 2}, 9, 0, 0});
  EXPECT_EQ(ProposedStartDate(s()), s().dates.ShortDate(Date{2021, 8, 2}));
}

TEST_F(ChangeStartUpDateTest, TheSharedCopyFollowsTheChangeAndGoesBackWithIt) {
  MakeFolderUnlessThere(s().fs, "c:\\share");
  s().core.sharing.SetSharedFolder("c:\\share\\");
  ChangeStartDate(s(), "8/5/2021");
  ChangeStartDate(s(), "8/1/2021");  // a second move keeps the date before the first
  EXPECT_EQ(school.t.Lines("c:\\share\\NZ.dat"), std::vector<std::string>{"8/1/2021"});
  // True means a date was put back. The last line calls it again and gets false, because nothing
  // is left to restore.
  EXPECT_TRUE(DepartSafely(s()));
  EXPECT_EQ(school.t.Read("NZ.dat"), "8/8/2021\r\n");
  EXPECT_EQ(school.t.Read("c:\\share\\NZ.dat"), "8/8/2021\r\n");
  EXPECT_EQ(s().core.StartUpDate, "8/8/2021");
  EXPECT_FALSE(DepartSafely(s()));
}

}  // namespace
}  // namespace kvt::test
