// The roster's windows and the demerit history in real windows on the
// sample school: pictures for a person to look at (qt-output/add-student.png,
// add-student-warning.png, edit-bio.png, consequence-mask.png,
// demerit-history.png), and a student added by keyboard.

#include <string>

#include <gtest/gtest.h>

#include "SampleSchoolWindows.h"
#include "analysis/windows/frmDemeritHistory.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/NameForms.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "platform/qt/QtProbe.h"
#include "roster/windows/frmAddStudent.h"
#include "roster/windows/frmAutoReports.h"
#include "roster/windows/frmEditBio.h"

namespace kvt::qt::testing {
namespace {

class RosterRenderTest : public SampleSchoolWindows {
 protected:
  RosterRenderTest() : SampleSchoolWindows("roster") {}
  void FirstStudent() {
    CoreState& c = state->core;
    c.CurrentRecordNo = 1;
    c.CurrentRecord = StudentRecord(c.studentFile.Read(1));
    c.registers.StudentName = SwappedNameOrder(c.CurrentRecord.Name());
  }
};

TEST_F(RosterRenderTest, AddStudentWarnsThenAdds) {
  const std::uint32_t before = state->core.registers.j;
  bool shown = false, warned = false;
  std::string title;
  Later(host, 20, [&] {
    auto& w = state->forms->Get<frmAddStudent>();
    const WindowProbe window = ProbeWindow(host, w);
    shown = window.visible;
    title = window.title;
    Picture(w, "add-student.png");
    Click(host, w.StuName);
    Type(host, "cher");
    Click(host, w.Command1);
    RunEventsFor(20);
    warned = Probe(host, w.warning).visible;
    Picture(w, "add-student-warning.png");
    Click(host, w.StuName);
    w.StuName.SetText("zoe young");
    w.StuGrade.SetText(std::string(1, state->core.kvt.GradeCodes.back()));
    const std::string staff = RTrim(state->core.StaffTable.front().code);
    w.StuRoll.SetText(staff);
    w.StuAdv.SetText(staff);
    Click(host, w.Command1);
  });
  state->ports.roster.showAddStudent(*state);
  RunEventsFor(20);
  EXPECT_TRUE(shown);
  EXPECT_EQ(title, "Add a New Student");
  EXPECT_TRUE(warned);
  EXPECT_EQ(state->core.registers.j, before + 1);
  EXPECT_EQ(StudentRecord(state->core.studentFile.Read(before + 1)).NameTrimmed(), "Young Zoe");
}

TEST_F(RosterRenderTest, EditBioAndItsMask) {
  FirstStudent();
  state->ports.roster.editBiographic(*state);
  RunEventsFor(20);
  auto& w = state->forms->Get<frmEditBio>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, state->core.registers.StudentName + " - Edit Biographical Data");
  Picture(w, "edit-bio.png");
  bool maskShown = false;
  Later(host, 20, [&] {
    auto& d = state->forms->Get<frmAutoReports>();
    maskShown = ProbeWindow(host, d).visible;
    Picture(d, "consequence-mask.png");
    Type(host, "\x1b");
  });
  Click(host, w.Command3);
  RunEventsFor(20);
  EXPECT_TRUE(maskShown);
  Click(host, w.Command2);
  RunEventsFor(20);
  EXPECT_FALSE(w.Loaded());
}

TEST_F(RosterRenderTest, DemeritHistory) {
  // Entries of 3 and 10 days ago, so the bars rise and fall back.
  FirstStudent();
  CoreState& c = state->core;
  TODAY(*state);
  const int today = DayNumber(c.dj);
  const std::string code = c.site.InfractionCodes.substr(c.site.InfractionCodes.size() - 1);
  std::string history;
  for (const int ago : {3, 3, 10}) history += "Do1" + code + "1X" + DayCodeOf(today - ago);
  c.CurrentRecord.SetHistory(history);
  state->ports.analysis.demeritHistory(*state);
  RunEventsFor(20);
  auto& w = state->forms->Get<frmDemeritHistory>();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  ASSERT_TRUE(w.Graph());
  Picture(w, "demerit-history.png");
}

}  // namespace
}  // namespace kvt::qt::testing
