// Every button of the record screen pressed on the program as it is put
// together at start (PrepareKvt): each reaches its own window, or the
// not-yet-built notice while the window's subsystem is not built. A button
// left unwired, or wired to the wrong member, fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "recordscreen/Video.h"
#include "startup/KvtProgram.h"
#include "tests/support/RecordBuilder.h"
#include "tests/recordscreen/RecordScreenFixture.h"

namespace kvt::test {
namespace {

class RecordScreenButtonsTest : public RecordScreenFixture {
 protected:
  void SetUp() override {
    RecordScreenFixture::SetUp();
    t.AttachScreen();
    PrepareKvt(s());
    // The windows the buttons open modally say they were reached and close.
    for (const char* modal : {"frmDisplayWindow", "frmComments"}) {
      t.host().OnModal(modal, [this, modal](ui::Form& f) {
        modals.emplace_back(modal);
        f.Unload();
      });
    }
  }
  // A fresh screen on the student for each press.
  frmVideo& FreshScreen() {
    s().forms->DestroyAll();
    Load(RecordBuilder().Name("Able Ann").StudentID("1001").History({Inf('A', 2)}).Build());
    s().core.StudentCount = 1;
    s().core.registers.StudentName = "Ann Able";
    Video(s());
    return s().forms->Get<frmVideo>();
  }
  // The windows shown, other than the screen itself.
  std::vector<std::string> ShownWindows() {
    std::vector<std::string> names = modals;
    for (ui::Form* f : s().forms->LoadedForms()) {
      if (f->Visible() && f->Name() != "frmVideo") names.push_back(f->Name());
    }
    return names;
  }
  std::vector<std::string> modals;
};

TEST_F(RecordScreenButtonsTest, EveryButtonReachesItsWindowOrTheNotice) {
  constexpr const char* kNotice = "frmQuicky";
  struct Case {
    const char* label;
    std::function<ui::Control&(frmVideo&)> button;
    const char* reaches;  // the window, or the notice
  };
  const Case cases[] = {
      {"Print Reports", [](frmVideo& w) -> ui::Control& { return w.cmdReports(1); }, "frmReportOptions"},
      {"Print Summary", [](frmVideo& w) -> ui::Control& { return w.cmdSummery; }, "frmStudentSummery"},
      {"Edit Biographic", [](frmVideo& w) -> ui::Control& { return w.Command5; }, "frmEditBio"},
      {"Edit History", [](frmVideo& w) -> ui::Control& { return w.Command2; }, "frmEditHistory"},
      {"Direct Assignment", [](frmVideo& w) -> ui::Control& { return w.Command1; }, "frmDirectAssign"},
      {"Served Consequence", [](frmVideo& w) -> ui::Control& { return w.Command3; }, "frmMarkConsServed"},
      {"Record Parent Contacts", [](frmVideo& w) -> ui::Control& { return w.Command4; }, "frmParentContacts"},
      {"Demerit History", [](frmVideo& w) -> ui::Control& { return w.cmdDemeritHistory; }, "frmDemeritHistory"},
      {"14 day rollover", [](frmVideo& w) -> ui::Control& { return w.Command7; }, "frmDisplayWindow"},
      {"Notes", [](frmVideo& w) -> ui::Control& { return w.NotesButton; }, "frmComments"},
  };
  for (const Case& c : cases) {
    frmVideo& w = FreshScreen();
    modals.clear();
    notices.clear();
    c.button(w).SetVisible(true);
    c.button(w).UserClick();
    const std::vector<std::string> shown = ShownWindows();
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.reaches), shown.end()) << c.label;
    if (std::string(c.reaches) != kNotice) {
      EXPECT_EQ(std::find(shown.begin(), shown.end(), kNotice), shown.end()) << c.label << " is built";
    }
    EXPECT_TRUE(notices.empty()) << c.label << ": " << (notices.empty() ? "" : notices.front());
  }
}

TEST_F(RecordScreenButtonsTest, QuickReportPrintsAnotherRecordAsksAndCloseCloses) {
  frmVideo& w = FreshScreen();
  const std::size_t before = t.host().PrintedDocuments().size();
  w.cmdQuickReport(0).UserClick();
  EXPECT_EQ(t.host().PrintedDocuments().size(), before + 1) << "the full report printed";

  FreshScreen();
  t.host().CancelInput("name or id number");
  s().forms->Get<frmVideo>().Command6.UserClick();
  ASSERT_FALSE(t.host().Inputs().empty());
  EXPECT_EQ(t.host().Inputs().back().request.title, "View Student Record");

  frmVideo& again = FreshScreen();
  again.cmdDone.UserClick();
  EXPECT_FALSE(again.Loaded());
}

}  // namespace
}  // namespace kvt::test
