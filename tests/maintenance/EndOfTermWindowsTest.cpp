// The restart-marker and fresh-start windows as the end-of-term panel and
// the direct-assignment window open them: the grade boxes, what the
// buttons write, and the timers after every way out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "data/ExtensionRecord.h"
#include "maintenance/endofterm/RestartMarkers.h"
#include "maintenance/windows/frmFreshStarts.h"
#include "maintenance/windows/frmRestartMarker.h"
#include "platform/fs/TextFile.h"
#include "tests/core/HistoryTexts.h"
#include "tests/core/RecordBuilder.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

class EndOfTermWindowsTest : public UtilitiesTest {
 protected:
  EndOfTermWindowsTest() {
    ts.OpenDataFiles();
    s().core.extendFile.Write(1, ExtensionHeaderBytes(1));
    TODAY(s());
    s().core.kvt.GradeCodes = "678";
    const std::vector<StudentRecord> school = {
        RecordBuilder().Name("Adams Ann").Grade('6').Flags("??????").History({"DabA1X" + s().core.dj}).Build(),
        RecordBuilder().Name("Baker Bo").Grade('7').Flags("??????").History({"DabA1X" + s().core.dj}).Build()};
    for (std::uint32_t n = 1; n <= school.size(); ++n) s().core.studentFile.Write(n, school[n - 1].Bytes());
    s().core.registers.j = 2;
    s().core.sharing.NetUserStatus = "publish";
    s().ports.sharing.publishNow = [this](ProgramState&) { ++published; };
    main().NetWorkTimer.SetEnabled(true);
  }
  int published = 0;
  Lines Whole(std::uint32_t n) { return HistoryTexts(s(), StudentRecord(s().core.studentFile.Read(n))); }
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
  EXPECT_TRUE(w.chkBatch(3).Visible());
  EXPECT_FALSE(w.chkBatch(4).Visible());
  EXPECT_EQ(w.CurrentMarkers.ListCount(), 1);
  EXPECT_TRUE(w.cmdRemoveMarkers.Enabled());
  w.chkBatch(2).UserClick();  // grade 7 off
  host.AnswerMessage(ui::MsgResult::No, "clear infractions slips");
  w.cmdNewMarker.UserClick();
  EXPECT_EQ(ts.Lines(kRestartFile), (Lines{"001Ro1001" + s().core.dj + "First",
                                           "002Ro1002" + s().core.dj + "Restart Marker"}));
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
  EXPECT_EQ(Whole(1).back(), "Ro1004" + DayCodeOf(5));
}

TEST_F(EndOfTermWindowsTest, CancelRestartsTheTimers) {
  frmRestartMarker& w = FromThePanel();
  EXPECT_FALSE(w.cmdRemoveMarkers.Enabled()) << "no restart.dat";
  w.cmdCancel.UserClick();
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
  EXPECT_FALSE(ts.Exists(kRestartFile));
}

TEST_F(EndOfTermWindowsTest, TheDirectAssignmentsMarkerGoesToTheStudentShown) {
  ReadCurrentRecord(s(), 2);
  int videos = 0;
  s().ports.recordScreen.video = [&videos](ProgramState&) { ++videos; };
  s().ports.maintenance.showRestartMarker(s(), "Set Restart Marker for Baker Bo");
  frmRestartMarker& w = s().forms->Get<frmRestartMarker>();
  EXPECT_EQ(w.Caption(), "Set Restart Marker for Baker Bo");
  EXPECT_FALSE(w.cmdRemoveMarkers.Enabled());
  w.cmdNewMarker.UserClick();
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
  EXPECT_EQ(Shown(frmFreshStarts::kName), 0);

  host.OnModal(frmFreshStarts::kName, [](ui::Form& f) {
    auto& w = dynamic_cast<frmFreshStarts&>(f);
    EXPECT_TRUE(w.includeGrade(2).Visible());
    EXPECT_FALSE(w.includeGrade(3).Visible());
    w.includeGrade(1).UserClick();  // grade 7 off
    w.Command2.UserClick();
  });
  host.AnswerInput("4242", "verification code");
  host.AnswerInput(s().core.dt, "Use this date");
  host.AnswerMessage(ui::MsgResult::Yes, "FRESH START AS OF");
  host.AnswerMessage(ui::MsgResult::No, "ALSO LIKE TO PUT");
  u.cmdFreshAll.UserClick();
  EXPECT_EQ(Whole(1).front(), "FRESH-" + s().core.dj);
  EXPECT_EQ(Whole(2).size(), 1u);
  EXPECT_TRUE(main().NetWorkTimer.Enabled());
  EXPECT_EQ(published, 1);
}

}  // namespace
}  // namespace kvt::test
