// "Mark Consequence Served" and "Record Parent Contact" opened from the
// record screen's buttons for a student of the sample school, and the
// contact kinds in their list-edit mode: pictures for a person to look at
// (qt-output/mark-served.png, parent-contact.png, contact-kinds.png), and
// a contact recorded by mouse and keyboard.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "SampleSchoolWindows.h"
#include "core/records/StudentFile.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StudentNames.h"
#include "data/StudentRecord.h"
#include "entry/parentcontacts/frmParentContacts.h"
#include "entry/served/frmMarkConsServed.h"
#include "platform/qt/QtProbe.h"

namespace kvt::qt::testing {
namespace {

class StudentActionsRenderTest : public SampleSchoolWindows {
 protected:
  StudentActionsRenderTest() : SampleSchoolWindows("student-actions") {}
  // The first student current, as the record screen leaves it.
  void FirstStudent() {
    CoreState& c = state->core;
    c.CurrentRecordNo = 1;
    c.CurrentRecord = StudentRecord(c.studentFile.Read(1));
    c.registers.StudentName = SwappedNameOrder(c.CurrentRecord.Name());
  }
  std::string Head() { return std::string(StudentRecord(state->core.studentFile.Read(1)).HistorySlot(1).Text()); }
};

TEST_F(StudentActionsRenderTest, MarkConsequenceServed) {
  FirstStudent();
  state->ports.entry.servedConsequence(*state, ShownStudent(*state));  // "&Served Consequence"
  RunEventsFor(20);
  auto& w = state->forms->Get<frmMarkConsServed>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, state->core.registers.StudentName + " - Mark Consequence Served");
  EXPECT_GE(w.ListCons.ListCount(), 7);
  Click(host, w.Command1);  // nothing highlighted: the warning
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.warning).visible);
  Picture(w, "mark-served-warning.png");
  w.ListCons.SetListIndex(1);
  RunEventsFor(20);
  Picture(w, "mark-served.png");
  Click(host, w.Command1);
  RunEventsFor(20);
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(Head().substr(0, 6), "So12.-");
}

TEST_F(StudentActionsRenderTest, RecordParentContactByMouseAndKeys) {
  FirstStudent();
  state->ports.entry.parentContacts(*state, ShownStudent(*state));  // "Record Parent &Contacts"
  RunEventsFor(20);
  auto& w = state->forms->Get<frmParentContacts>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, state->core.registers.StudentName + " - Record Parent Contact");
  ASSERT_GE(w.ListStaff.ListCount(), 1);
  EXPECT_EQ(Probe(host, w.TextStaff).text, "Enter Staff Code Here");
  Picture(w, "parent-contact.png");
  w.ListContacts.SetListIndex(1);
  w.ListStaff.SetListIndex(0);
  RunEventsFor(20);
  const std::string code = w.TextStaff.Text();
  EXPECT_EQ(Probe(host, w.TextStaff).text, code);
  Picture(w, "parent-contact-chosen.png");
  Click(host, w.Command1);
  RunEventsFor(20);
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(Head().substr(0, 1), "C");
  EXPECT_EQ(Head().substr(3, 3), "2..");
}

TEST_F(StudentActionsRenderTest, ContactKindsInListEditMode) {
  state->ports.entry.showParentContactKinds(*state);
  RunEventsFor(20);
  auto& w = state->forms->Get<frmParentContacts>();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  EXPECT_TRUE(Probe(host, w.EditWarning).visible);
  EXPECT_FALSE(Probe(host, w.TextStaff).visible);
  EXPECT_EQ(w.ListContacts.ListCount(), 9);
  Picture(w, "contact-kinds.png");
  Type(host, "\x1b");
  RunEventsFor(20);
  EXPECT_FALSE(w.Loaded());
}

}  // namespace
}  // namespace kvt::qt::testing
