// The roster's windows on a screen: the add-student dialog refusing with
// its warning and adding on the second try, the biographical editor
// saving, starting on the double-clicked field, setting the mask of its
// own student and deleting behind the code.

#include <gtest/gtest.h>

#include "core/services/PortCalls.h"
#include "roster/ConnectRoster.h"
#include "roster/windows/frmAddStudent.h"
#include "roster/windows/frmAutoReports.h"
#include "roster/windows/frmEditBio.h"
#include "tests/core/UiStateFixture.h"
#include "tests/roster/RosterFixture.h"

namespace kvt::test {
namespace {

class RosterWindowsTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    t.host().SetMessageResponder(nullptr);
    t.AttachScreen();
    RegisterSharedWindows(s());
    ConnectRoster(s());
    s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(t.host()); });
    main = &s().forms->Get<TestMainWindow>("frmMain");
    main->Show();
    s().ports.recordScreen.video = [this](ProgramState& st) { shown.push_back(st.core.CurrentRecord.NameTrimmed()); };
    s().ports.recordScreen.closeRecordScreen = [this](ProgramState&) { ++screenClosed; };
    s().ports.sharing.postBioChange = [](ProgramState&, const std::string&, std::string&) {};
  }
  void TearDown() override { s().forms.reset(); }
  frmEditBio& OpenEditor(std::uint32_t n, const std::string& key = "") {
    ReadCurrentRecord(s(), n);
    s().core.registers.q = key;
    OpenWindow(s(), s().ports.roster.editBiographic);
    return s().forms->Get<frmEditBio>();
  }

  TestMainWindow* main = nullptr;
  Lines shown;
  int screenClosed = 0;
};

TEST_F(RosterWindowsTest, AddStudentRefusesInItsWarningThenAddsAndShowsTheStudent) {
  Share("Publish");
  main->NetWorkTimer.SetEnabled(true);
  bool timersOffWhileOpen = false;
  std::string firstWarning;
  bool stayedOpen = false;
  int beeps = 0;
  t.host().OnModal("frmAddStudent", [&](ui::Form& f) {
    auto& w = dynamic_cast<frmAddStudent&>(f);
    timersOffWhileOpen = !main->NetWorkTimer.Enabled();
    EXPECT_EQ(w.textDate.Text(), s().core.dt);
    ASSERT_EQ(w.ListFlags.ListCount(), 3);
    EXPECT_EQ(w.ListFlags.List(0), "?-Whole School");
    w.ListFlags.UserClickItem(1);
    w.ListFlags.UserDblClick();
    EXPECT_EQ(w.StuFlags.Text(), "M?????");
    w.StuName.SetText("cher");
    w.StuGrade.SetText("7");
    w.Command1.UserClick();
    firstWarning = w.warning.Visible() ? w.warning.Caption() : "";
    stayedOpen = w.Visible();
    beeps = t.host().Beeps();
    w.StuName.SetText("zoe young");
    w.Command1.UserClick();
  });
  OpenWindow(s(), s().ports.roster.showAddStudent);
  EXPECT_TRUE(timersOffWhileOpen);
  EXPECT_EQ(firstWarning, kNoSpaceInName);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(s().forms->Get<frmAddStudent>().Loaded());
  EXPECT_EQ(s().core.registers.j, 4u);
  EXPECT_EQ(OnFile(4).NameTrimmed(), "Young Zoe");
  EXPECT_EQ(OnFile(4).FlagRegister(), "M?????");
  EXPECT_EQ(screenClosed, 1);
  EXPECT_EQ(shown, Lines{"Young Zoe"});
  EXPECT_TRUE(main->NetWorkTimer.Enabled()) << "the timers run again";
}

TEST_F(RosterWindowsTest, TheEditorStartsOnTheFieldItWasOpenedForAndSavesThePhone) {
  frmEditBio& w = OpenEditor(2, "phone");
  EXPECT_EQ(w.Caption(), "Bob Baker - Edit Biographical Data");
  EXPECT_EQ(w.StuPhone.TabIndex(), 0);
  EXPECT_EQ(w.KeepThisRecord.Text(), "2");
  EXPECT_EQ(w.ListFlags.List(w.ListFlags.ListCount() - 1), "+-Locked on QX4");
  w.StuPhone.SetText("555-0111");
  w.StuEthnic.SetText("abc");
  w.Command1.UserClick();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.warning.Caption(), kEthnicTooLong);
  EXPECT_EQ(RTrim(OnFile(2).Phone()), "555-0100") << "nothing written before every box passed";
  w.StuEthnic.SetText("W");
  w.Command1.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(RTrim(OnFile(2).Phone()), "555-0111");
  EXPECT_EQ(OnFile(2).EthnicCode(), "W ");
  EXPECT_EQ(shown, Lines{"Baker Bob"});
}

TEST_F(RosterWindowsTest, TheMaskDialogSetsTheEditorsStudentEvenWithAnotherInTheBuffer) {
  s().core.site.ConsequenceTable[6][0] = "";
  s().core.site.ConsequenceTable[7][0] = "";
  frmEditBio& w = OpenEditor(2);
  ReadCurrentRecord(s(), 3);  // a modeless window moved on to Cole
  const StudentRecord cole = OnFile(3);
  t.host().OnModal("frmAutoReports", [](ui::Form& f) {
    auto& d = dynamic_cast<frmAutoReports&>(f);
    EXPECT_EQ(d.Caption(), "Consequence Mask for Bob Baker");
    EXPECT_FALSE(d.Check(6).Visible());
    EXPECT_TRUE(d.Check(5).Visible());
    EXPECT_FALSE(d.Command1.Visible());
    d.Check(3).UserClick();
    EXPECT_TRUE(d.Command1.Visible()) << "Reset Mask offered after a change";
    d.Command2.UserClick();
  });
  w.Command3.UserClick();
  // Stages 1..5 but 3; 6 and 7 hidden and so cleared.
  EXPECT_EQ(OnFile(2).ConsequenceMask(), 2 + 4 + 16 + 32);
  EXPECT_EQ(OnFile(3).Bytes(), cole.Bytes());

  t.host().OnModal("frmAutoReports", [](ui::Form& f) { dynamic_cast<frmAutoReports&>(f).cmdCancel.UserClick(); });
  w.Command3.UserClick();
  EXPECT_EQ(OnFile(2).ConsequenceMask(), 2 + 4 + 16 + 32) << "Cancel leaves the mask";
}

TEST_F(RosterWindowsTest, DeleteAsksTheCodeMaskedAndAWrongOneDeletesNothing) {
  s().core.site.VerificationCode = "Tulip";
  frmEditBio& w = OpenEditor(2);
  t.host().SetMessageResponder([](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
    return q.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::Yes : ui::MsgResult::OK;
  });
  t.host().AnswerInput("tulip");
  w.cmdDeleteRecord.UserClick();
  EXPECT_EQ(OnFile(2).NameTrimmed(), "Baker Bob");
  EXPECT_EQ(s().core.registers.j, 3u);
  t.host().AnswerInput("Tulip");
  w.cmdDeleteRecord.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(s().core.registers.j, 2u);
  EXPECT_EQ(OnFile(2).NameTrimmed(), "Cole Cy");
  EXPECT_EQ(s().core.CurrentRecordNo, 0u);
  for (const headless::InputRecord& input : t.host().Inputs()) EXPECT_TRUE(input.request.masked);
}

}  // namespace
}  // namespace kvt::test
