// The restart-marker and fresh-start windows as the end-of-term panel and
// the direct-assignment window open them: the grade boxes, what the
// buttons write, and the timers after every way out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "core/settings/StaffFile.h"
#include "data/ExtensionRecord.h"
#include "maintenance/endofterm/RestartMarkers.h"
#include "maintenance/windows/frmFreshStarts.h"
#include "maintenance/windows/frmRestartMarker.h"
#include "platform/fs/TextFile.h"
#include "tests/support/HistoryTexts.h"
#include "tests/support/RecordBuilder.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// A two-student school with one student each in grades 6 and 7. Publishing is replaced by a
// counter, so the tests can tell that a tool published once and not once per student.
class EndOfTermWindowsTest : public UtilitiesTest {
 protected:
  EndOfTermWindowsTest() {
    ts.OpenDataFiles();
    s().core.extendFile.Write(1, ExtensionHeaderBytes(1));
    // Has to run before the records are built, because their entries end with today's day code.
    TODAY(s());
    s().core.kvt.GradeCodes = "678";
    const std::vector<StudentRecord> school = {
        RecordBuilder().Name("Adams Ann").Grade('6').Flags("??????").History({"DabA1X" + s().core.dj}).Build(),
        RecordBuilder().Name("Baker Bo").Grade('7').Flags("??????").History({"DabA1X" + s().core.dj}).Build()};
    for (std::uint32_t n = 1; n <= school.size(); ++n) s().core.studentFile.Write(n, school[n - 1].Bytes());
    s().core.StudentCount = 2;
    s().core.sharing.NetUserStatus = "publish";
    s().ports.sharing.publishNow = [this](ProgramState&) { ++published; };
    // Switched on beforehand, so that a test can see a window stop the timer and start it again on
    // the way out.
    main().NetWorkTimer.SetEnabled(true);
  }
  int published = 0;
  Lines Whole(std::uint32_t n) { return HistoryTexts(s(), StudentRecord(s().core.studentFile.Read(n))); }
  // Takes the same clicks a user would, so whatever the panel does before it opens the window is
  // part of the test.
  frmRestartMarker& FromThePanel() {
    frmUtilities& u = Open();
    u.cmdEndSemester.UserClick();
    u.cmdRestartMarker.UserClick();
    return s().forms->Get<frmRestartMarker>();
  }
  std::string Marker(const std::string& number) { return "Ro1" + number + s().core.dj; }
};

TEST_F(EndOfTermWindowsTest, AWholeSchoolMarkerGoesToTheTickedGradesAndTheTimersRunAfter) {
  WriteLines(s().fs, kRestartFile, {"001Ro1001" + s().core.dj + "First"});
  frmRestartMarker& w = FromThePanel();
  EXPECT_FALSE(main().NetWorkTimer.Enabled());
  // Three grade codes are in use and these boxes count from 1, so box 3 is the last one shown and
  // box 2 is grade 7. The boxes of the fresh-start window count from 0.
  EXPECT_TRUE(w.chkBatch(3).Visible());
  EXPECT_FALSE(w.chkBatch(4).Visible());
  EXPECT_EQ(w.CurrentMarkers.ListCount(), 1);
  EXPECT_TRUE(w.cmdRemoveMarkers.Enabled());
  w.chkBatch(2).UserClick();  // grade 7 off
  host.AnswerMessage(ui::MsgResult::No, "clear infractions slips");
  w.cmdNewMarker.UserClick();
  EXPECT_EQ(ts.Lines(kRestartFile), (Lines{"001Ro1001" + s().core.dj + "First",
                                           "002Ro1002" + s().core.dj + "Restart Marker"}));
  // The marker and the infraction carry the same date, and the marker goes in front.
  EXPECT_EQ(Whole(1).front(), Marker("002"));
  EXPECT_EQ(Whole(2).size(), 1u);
  EXPECT_FALSE(w.Loaded());
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
  EXPECT_EQ(published, 1);
}

TEST_F(EndOfTermWindowsTest, APickedMarkerIsAppliedAgainWithoutANewLine) {
  WriteLines(s().fs, kRestartFile, {"004Ro1004" + DayCodeOf(5) + "Quarter"});
  frmRestartMarker& w = FromThePanel();
  w.CurrentMarkers.UserClickItem(0);
  EXPECT_EQ(w.RestartText.Text(), "Quarter");
  host.AnswerMessage(ui::MsgResult::No, "clear infractions slips");
  w.cmdNewMarker.UserClick();
  EXPECT_EQ(ts.Lines(kRestartFile).size(), 1u);
  // The picked marker keeps its own early date instead of taking today's, so it sorts behind the
  // infraction.
  EXPECT_EQ(Whole(1).back(), "Ro1004" + DayCodeOf(5));
}

TEST_F(EndOfTermWindowsTest, CancelRestartsTheTimers) {
  frmRestartMarker& w = FromThePanel();
  EXPECT_FALSE(w.cmdRemoveMarkers.Enabled()) << "no restart.dat";
  w.cmdCancel.UserClick();
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
  EXPECT_FALSE(ts.Exists(kRestartFile));
}

// Publishing waits only while the record screen shows a student; a
// student a lookup left in the record buffer holds nothing back.
TEST_F(EndOfTermWindowsTest, RemovedMarkersArePublishedWithNoStudentOpen) {
  WriteLines(s().fs, kRestartFile, {"001Ro1001" + s().core.dj + "First"});
  // Leaves a student in the record buffer on purpose, while the record screen itself shows none.
  ReadCurrentRecord(s(), 1);
  std::vector<bool> openAtPublish;
  // Replaces the fixture's counter and notes what the screen showed at the moment of publishing.
  // The single false expected below proves both that it was called once and that no student was
  // open.
  s().ports.sharing.publishNow = [&openAtPublish](ProgramState& st) {
    openAtPublish.push_back(st.recordScreen.ShowsStudent());
  };
  frmRestartMarker& w = FromThePanel();
  w.cmdRemoveMarkers.UserClick();
  EXPECT_EQ(openAtPublish, (std::vector<bool>{false}));
  EXPECT_FALSE(ts.Exists(kRestartFile));
}

TEST_F(EndOfTermWindowsTest, TheDirectAssignmentsMarkerGoesToTheStudentShown) {
  ReadCurrentRecord(s(), 2);
  int videos = 0;
  s().ports.recordScreen.video = [&videos](ProgramState&, const StudentOnFile&) { ++videos; };
  s().ports.maintenance.showRestartMarker(s(), "Set Restart Marker for Baker Bo");
  frmRestartMarker& w = s().forms->Get<frmRestartMarker>();
  EXPECT_EQ(w.Caption(), "Set Restart Marker for Baker Bo");
  EXPECT_FALSE(w.cmdRemoveMarkers.Enabled());
  w.cmdNewMarker.UserClick();
  // There is no restart.dat yet, so numbering begins at 001. The student is the one read into the
  // buffer above, and the other keeps a single entry.
  EXPECT_EQ(Whole(2).front(), Marker("001"));
  EXPECT_EQ(Whole(1).size(), 1u);
  EXPECT_EQ(videos, 1);
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
}

TEST_F(EndOfTermWindowsTest, FreshStartsNeedTheVerificationCode) {
  s().core.site.VerificationCode = "4242";
  frmUtilities& u = Open();
  u.cmdEndSemester.UserClick();
  host.AnswerInput("1111", "verification code");
  u.cmdFreshAll.UserClick();
  // The wrong code stops the tool before its window opens.
  EXPECT_EQ(Shown(frmFreshStarts::kName), 0);

  // The handler has to be in place before the click, because the click does not return until the
  // modal window has closed.
  host.OnModal(frmFreshStarts::kName, [](ui::Form& f) {
    auto& w = dynamic_cast<frmFreshStarts&>(f);
    EXPECT_TRUE(w.includeGrade(2).Visible());
    EXPECT_FALSE(w.includeGrade(3).Visible());
    w.includeGrade(1).UserClick();  // grade 7 off
    w.Command2.UserClick();
  });
  host.AnswerInput("4242", "verification code");
  // The date is answered as text and ends up in the entry as today's day code.
  host.AnswerInput(s().core.dt, "Use this date");
  host.AnswerMessage(ui::MsgResult::Yes, "FRESH START AS OF");
  host.AnswerMessage(ui::MsgResult::No, "ALSO LIKE TO PUT");
  u.cmdFreshAll.UserClick();
  EXPECT_EQ(Whole(1).front(), "FRESH-" + s().core.dj);
  EXPECT_EQ(Whole(2).size(), 1u);
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
  EXPECT_EQ(published, 1);
}

// The panel's whole-school tools: the zero-out behind the code, the
// staff groups, the data-since date; each published on the Publisher.
class EndOfTermPanelTest : public EndOfTermWindowsTest {
 protected:
  frmUtilities& Panel() {
    frmUtilities& u = Open();
    u.cmdEndSemester.UserClick();
    return u;
  }
  StudentRecord Record(std::uint32_t n) { return StudentRecord(s().core.studentFile.Read(n)); }
};

TEST_F(EndOfTermPanelTest, ZeroOutClearsEveryRecordBehindTheRightCodeOnly) {
  s().core.site.VerificationCode = "4242";
  frmUtilities& u = Panel();
  const std::string before = s().core.studentFile.ReadAllRecords();
  // Queues the two warnings and the code in the order the tool asks them. Both tries use it, so
  // they differ in nothing but the code.
  const auto asked = [&](const std::string& code) {
    host.AnswerMessage(ui::MsgResult::OK, "will clear the discipline records of every student");
    host.AnswerMessage(ui::MsgResult::OK, "back up onto a floppy disk");
    host.AnswerInput(code, "Enter verification code to clear student records");
  };
  asked("4243");
  // A wrong code leaves the program running with one notice, while the right code further down
  // ends it.
  EXPECT_EQ(EndReason([&] { u.cmdZeroOut.UserClick(); }), std::nullopt);
  EXPECT_EQ(Notices(), 1);
  EXPECT_EQ(s().core.studentFile.ReadAllRecords(), before);
  EXPECT_TRUE(u.Visible()) << "shown again";
  EXPECT_TRUE(host.Inputs().back().request.masked);

  host.AnswerMessage(ui::MsgResult::Cancel, "will clear the discipline records of every student");
  u.cmdZeroOut.UserClick();
  // The one input counted is from the first try, so Cancel at the first warning stopped the tool
  // before the code.
  EXPECT_EQ(host.Inputs().size(), 1u) << "no code asked after Cancel";

  asked("4242");
  host.AnswerMessage(ui::MsgResult::OK, "Student records cleared. Relaunch program.");
  EXPECT_EQ(EndReason([&] { u.cmdZeroOut.UserClick(); }), "student records cleared");
  ts.OpenDataFiles();
  for (std::uint32_t n = 1; n <= 2; ++n) {
    EXPECT_EQ(Record(n).History(), std::string(176, '/')) << n;
    EXPECT_EQ(Record(n).DataSince(), s().core.dj);
    // Only the discipline data is cleared; each student keeps the name.
    EXPECT_EQ(Record(n).NameTrimmed(), n == 1 ? "Adams Ann" : "Baker Bo");
  }
  EXPECT_EQ(ts.Read("extend.dat"), ExtensionHeaderBytes(1));
  // Every queued answer was used, so no expected question was left out.
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(EndOfTermPanelTest, TwoAdvisorGroupsSwapByTheirStaffCodesAndAFlipHidesThePanel) {
  WriteAll(s().fs, "teacher.dat", "a1jone\r\nb1smit\r\nn1none\r\nzzzzzz\r\n");
  LoadStaffTable(s());
  for (std::uint32_t n = 1; n <= 2; ++n) {
    StudentRecord r = Record(n);
    // The students start in different advisor groups but share the roll key n1, so the swap and
    // the later flip give different results for each field.
    r.SetAdvisorKey(n == 1 ? "a1" : "b1");
    r.SetRollKey("n1");
    s().core.studentFile.Write(n, r.Bytes());
  }
  frmUtilities& u = Panel();
  // Typed in capitals and still matched to jone, the spelling the confirmation then shows.
  host.AnswerInput("JONE", "Enter first advisor staff code");
  host.AnswerInput("smit", "Enter second advisor staff code");
  host.AnswerMessage(ui::MsgResult::OK, "Swap jone's group with smit's group?");
  u.cmdSwapAdvis.UserClick();
  EXPECT_EQ(Record(1).AdvisorKey(), "b1");
  EXPECT_EQ(Record(2).AdvisorKey(), "a1");
  EXPECT_EQ(published, 1);
  EXPECT_TRUE(main().NetWorkTimer.Enabled());

  // Cancelling at the first box means no second code is asked for and nothing is published. The
  // final count of 2 comes from the swap and the flip alone.
  host.CancelInput("Enter first roll room staff code");
  u.cmdSwapRoll.UserClick();
  EXPECT_EQ(Record(1).RollKey(), "n1");

  host.AnswerMessage(ui::MsgResult::OK, "Flip all Roll Room and Advisor Codes.");
  u.cmdFlip.UserClick();
  // The swap had already moved student 1 from a1 to b1, so the flip puts b1 in the roll key and n1
  // in the advisor key.
  EXPECT_EQ(Record(1).RollKey(), "b1");
  EXPECT_EQ(Record(1).AdvisorKey(), "n1");
  EXPECT_FALSE(u.frameSemester.Visible());
  EXPECT_EQ(published, 2);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(EndOfTermPanelTest, TheDataSinceDateIsConfirmedThenChecked) {
  frmUtilities& u = Panel();
  const std::string before = s().core.studentFile.ReadAllRecords();
  host.AnswerInput("not a date", "for 'Data collected since'");
  // The confirmation comes before the date is checked, so even "not a date" is first confirmed
  // with Yes and only then refused, with every record unchanged.
  host.AnswerMessage(ui::MsgResult::Yes, "Change ALL student records to show the date added as: not a date?");
  host.AnswerMessage(ui::MsgResult::OK, "not a date is not a valid date. Please try again.");
  u.Command4.UserClick();
  EXPECT_EQ(s().core.studentFile.ReadAllRecords(), before);
  EXPECT_EQ(host.Inputs().back().request.defaultText, DateCode(s(), "AB")) << "the fixture's DataSince";

  // Twenty days before today gives a valid date that differs from the one on file. It is typed as
  // a date and must come back from the records as the same day code.
  const std::string day = DayCodeOf(DayNumber(s().core.dj) - 20);
  const std::string date = DateCode(s(), day);
  host.AnswerInput(date, "for 'Data collected since'");
  host.AnswerMessage(ui::MsgResult::Yes, "Change ALL student records");
  u.Command4.UserClick();
  EXPECT_EQ(Record(1).DataSince(), day);
  EXPECT_EQ(Record(2).DataSince(), day);
  EXPECT_EQ(published, 1);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt::test
