// The Edit History window on the headless screen: opened from the record
// screen, its clicks, frames and code dialogs, and "Done".

#include <gtest/gtest.h>

#include "recordscreen/Video.h"
#include "recordscreen/historyeditor/frmEditCodeDialogs.h"
#include "recordscreen/historyeditor/frmEditHistory.h"
#include "tests/recordscreen/historyeditor/HistoryEditorFixture.h"

namespace kvt::test {
namespace {

// Drives the history editor as a user would: the record screen is shown for a student, its button
// opens the editor, and cell clicks, frame buttons or a code dialog then change the history.
// Results are read in two places, the grid for what the user sees and Chain() for the stored
// entries, so a test can tell a display change from a real one. The tests share the program state
// and screen of the fixture, and the record screen has to be on a student before the editor can be
// opened from it.
class EditHistoryWindowTest : public HistoryEditorFixture {
 protected:
  // The record screen for the record, then its "Edit History".
  frmEditHistory& Open(const StudentRecord& r) {
    frmVideo& w = Screen();
    // The previous showing is cleared and unloaded before the record is loaded, so Video opens a
    // fresh screen on record 1 and the button press acts on that student.
    s().core.CurrentRecordNo = 0;
    w.Unload();
    Load(r);
    s().core.StudentCount = 1;
    Video(s());
    w.Command2.Press();
    return s().forms->Get<frmEditHistory>();
  }
  bool ScreenShown() {
    // Existing gives null for a window that was never made, whereas Get would make it; asking must
    // not create the screen it asks about.
    ui::Form* f = s().forms->Existing(frmVideo::kName);
    return f && f->Loaded() && f->Visible();
  }
  // A running total for the host, so tests take the count first and compare the difference after a
  // click.
  int Beeps() { return t.host().Beeps(); }
};

TEST_F(EditHistoryWindowTest, OpensInPlaceOfTheRecordScreenAndDoneShowsItAgain) {
  frmEditHistory& w = Open(RecordBuilder().History({Inf('B', 1), Extra('C', 1), Minor('T', 2)}).Build());
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(w.Caption(), "John Doe - Edit History");
  EXPECT_EQ(w.grdVideoExtra.Rows(), 20);
  EXPECT_EQ(w.grdVideoExtra.Cell(0, 6), "description");
  EXPECT_EQ(w.grdVideoExtra.Cell(2, 6), "Defiance");
  EXPECT_EQ(w.listStaff.ListCount(), 3);

  // Row 2 is the extra code of the event in row 1. Clicking column 0 on either part marks the
  // whole event, so both rows read DELETED while the minor entry in row 3 is untouched.
  w.grdVideoExtra.UserClickCell(2, 0);
  EXPECT_EQ(w.grdVideoExtra.Cell(1, 3), "DELETED");
  EXPECT_EQ(w.grdVideoExtra.Cell(2, 3), "DELETED");
  EXPECT_EQ(w.grdVideoExtra.Cell(3, 3), "Minor");
  w.Command1.Press();
  EXPECT_FALSE(w.Loaded());
  EXPECT_TRUE(ScreenShown());
  // Entries marked deleted are gone from the stored chain once Done has closed the editor; the
  // marks alone were still visible in the grid before that.
  EXPECT_EQ(Chain(), std::vector<std::string>{Minor('T', 2)});
  EXPECT_TRUE(s().core.WebTimerWasOn);
}

TEST_F(EditHistoryWindowTest, ColumnsThatChangeNothingAnswerWithAHint) {
  frmEditHistory& w = Open(RecordBuilder().History({Inf('B', 1), Bravo('2', 2)}).Build());
  struct Click {
    int row, col;
    std::string warningStart;
  };
  // The answer depends on the entry's kind as well as the column: column 5 is refused here for the
  // entry in row 2, but on an ordinary infraction it opens the code dialog.
  const std::vector<Click> clicks = {
      {1, 3, "Do not try to change the type of entry."},
      {1, 7, "To change the number of demerits use the Site Data Editor."},
      {2, 5, "It would be better to delete this item and re-enter it correctly."},
  };
  for (const Click& c : clicks) {
    const int beeps = Beeps();
    w.grdVideoExtra.UserClickCell(c.row, c.col);
    EXPECT_TRUE(w.warning.Caption().starts_with(c.warningStart)) << w.warning.Caption();
    EXPECT_EQ(Beeps(), beeps + 1) << c.col;
  }
  const int beeps = Beeps();
  w.grdVideoExtra.UserClickCell(5, 3);
  EXPECT_EQ(Beeps(), beeps + 1) << "an empty row only beeps";
  EXPECT_EQ(Chain(), (std::vector<std::string>{Inf('B', 1), Bravo('2', 2)}));
}

TEST_F(EditHistoryWindowTest, ADamagedEntryAndADeletedEventsDateAreRefused) {
  // The first character gives the entry's kind. Q is not a kind the editor accepts, while X marks
  // an entry already deleted.
  const std::vector<std::string> h = {"QabB1X" + Ago(1), "XabC1X" + Ago(2)};
  frmEditHistory& w = Open(RecordBuilder().History(h).Build());
  int beeps = Beeps();
  w.grdVideoExtra.UserClickCell(1, 0);
  EXPECT_EQ(Beeps(), beeps + 2);  // the click's and the refusal's
  EXPECT_TRUE(w.warning.Caption().starts_with("This entry is damaged")) << w.warning.Caption();
  // The date frame opens even for a deleted event; the refusal comes when the new date is
  // submitted, and the chain stays as it was.
  w.grdVideoExtra.UserClickCell(2, 1);
  EXPECT_TRUE(w.frameEditDate.Visible());
  w.TextDate.SetText("09-01-21");
  beeps = Beeps();
  w.Command2.Press();
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_TRUE(w.warning.Caption().starts_with("A deleted event cannot be given a new date")) << w.warning.Caption();
  EXPECT_EQ(Chain(), h);
}

TEST_F(EditHistoryWindowTest, ANewDateMovesTheEventAndTheSelectionFollowsIt) {
  frmEditHistory& w = Open(RecordBuilder().History({Inf('B', 1), Extra('C', 1), Minor('T', 2), Inf('A', 20)}).Build());
  w.grdVideoExtra.UserClickCell(2, 1);
  // The click was on the extra code in row 2, but the selection resolves to row 1, where its event
  // begins.
  EXPECT_EQ(w.Selected().mainRow, 1);
  w.TextDate.SetText("not a date");
  w.Command2.Press();
  EXPECT_EQ(w.warning.Caption(), "Please enter a valid date.");
  w.TextDate.SetText("09-01-21");  // 14 days ago
  w.Command2.Press();
  EXPECT_FALSE(w.frameEditDate.Visible());
  // The chain runs newest first, so an event moved from 1 to 14 days ago lands between the entries
  // of 2 and 20 days. Its extra code moves and is redated with it, which puts the event in rows 2
  // and 3.
  EXPECT_EQ(Chain(), (std::vector<std::string>{Minor('T', 2), Inf('B', 14), Extra('C', 14), Inf('A', 20)}));
  EXPECT_EQ(w.Selected().mainRow, 2);
  EXPECT_EQ(w.grdVideoExtra.SelStartRow(), 2);
  EXPECT_EQ(w.grdVideoExtra.SelEndRow(), 3);
}

TEST_F(EditHistoryWindowTest, TheConsequenceFrameTakesOneCharacter) {
  frmEditHistory& w = Open(RecordBuilder().History({Inf('B', 1), Fresh(3)}).Build());
  w.grdVideoExtra.UserClickCell(1, 4);
  EXPECT_TRUE(w.frameEditCons.Visible());
  // The frame starts with the entry's present consequence character, the fifth one in the stored
  // text.
  EXPECT_EQ(w.textCons.Text(), "1");
  w.textCons.SetText("");
  w.Command7.Press();
  EXPECT_EQ(w.warning.Caption(), "This entry MUST be only one character");
  w.textCons.SetText("4");
  w.Command7.Press();
  EXPECT_EQ(Chain()[0], Inf('B', 1, '4'));
  w.grdVideoExtra.UserClickCell(2, 4);
  EXPECT_FALSE(w.frameEditCons.Visible());
  EXPECT_EQ(w.warning.Caption(), "This item is a FRESH START and this box must be left empty.");
}

TEST_F(EditHistoryWindowTest, TheStaffFrameWantsACodeAndChangesTheEvent) {
  frmEditHistory& w = Open(RecordBuilder().History({Inf('B', 1), Extra('C', 1)}).Build());
  w.grdVideoExtra.UserClickCell(1, 2);
  ASSERT_TRUE(w.frameEditStaff.Visible());
  w.Command4.Press();
  EXPECT_EQ(w.warning.Caption(), "Please highlight an item in the staff list box or enter a staff code.");
  w.listStaff.SetListIndex(1);  // "jone"
  EXPECT_EQ(w.textStaff.Text(), "jone");
  w.Command4.Press();
  // The list shows the name "jone" but the entries store its two-letter code "ac", written to the
  // main entry and its extra code alike so the event keeps one staff member.
  EXPECT_EQ(Chain(), (std::vector<std::string>{Inf('B', 1, '1', "ac"), Extra('C', 1, "ac")}));
  EXPECT_EQ(w.grdVideoExtra.Cell(1, 2), "jone");
}

TEST_F(EditHistoryWindowTest, AFreshStartKeepsItsCharacters) {
  const std::vector<std::string> h = {Fresh(1), Force('3', 2)};
  frmEditHistory& w = Open(RecordBuilder().History(h).Build());
  // Both kinds must refuse a staff change, since storing a staff code would overwrite characters
  // these entries need; the unchanged chain below proves it.
  for (int row : {1, 2}) {
    w.grdVideoExtra.UserClickCell(row, 2);
    w.listStaff.SetListIndex(0);
    w.Command4.Press();
    EXPECT_TRUE(w.warning.Caption().starts_with("A FRESH START or a forced level")) << w.warning.Caption();
  }
  EXPECT_EQ(Chain(), h);
}

TEST_F(EditHistoryWindowTest, AnEventInTheLastRowsIsSelectedToTheEnd) {
  std::vector<std::string> h;
  for (int i = 0; i < 19; ++i) h.push_back(Minor('T', i));
  h.push_back(Inf('B', 20));
  h.push_back(Extra('C', 20));
  h.push_back(Extra('D', 20));
  frmEditHistory& w = Open(RecordBuilder().History(h).Build());
  // 19 minor entries, one infraction and two extra codes make 22 rows, plus the heading: 23, past
  // the usual 20. No later entry follows to end the event, so the selection has to stop at the
  // last row.
  EXPECT_EQ(w.grdVideoExtra.Rows(), 23);
  w.grdVideoExtra.UserClickCell(22, 2);
  EXPECT_EQ(w.Selected().mainRow, 20);
  EXPECT_EQ(w.grdVideoExtra.SelStartRow(), 20);
  EXPECT_EQ(w.grdVideoExtra.SelEndRow(), 22);
}

TEST_F(EditHistoryWindowTest, ATimeCellAsksAndWritesTheLine) {
  ShareOnly();
  frmEditHistory& w = Open(RecordBuilder().History({Inf('B', 1)}).Build());
  w.grdVideoExtra.UserClickCell(1, 8);
  EXPECT_TRUE(notices.back().ends_with("|The 'Times and Locations' feature is not currently activated.")) << notices.back();
  t.Write("c:\\share\\TnLkvt21\\TnL-Times.txt", "8:00 AM\r\n");
  // The answer is queued before the click because the question is asked and answered while the
  // click is being handled.
  t.host().AnswerInput("8:00 AM", "Change time to:");
  w.grdVideoExtra.UserClickCell(1, 8);
  // The line holds the entry's own text, a tab, the time and a closing tab with nothing after it.
  EXPECT_EQ(t.Lines("c:\\share\\TnLkvt21\\1001.txt"), std::vector<std::string>{Inf('B', 1) + "\t8:00 AM\t"});
  EXPECT_EQ(w.grdVideoExtra.Cell(1, 8), "8:00 AM");
}

TEST_F(EditHistoryWindowTest, TheOwesQuestionClearsTheFlagWithTheToggle) {
  frmEditHistory& w = Open(RecordBuilder().ConsequenceByte(1).History({Inf('B', 1)}).Build());
  // The click raises the question before it returns, so the responder is set first. It says Yes to
  // the slip question and OK to anything else.
  t.host().SetMessageResponder([](const ui::MessageRequest& q) {
    return std::optional<ui::MsgResult>(q.title == "Flagged to print slip" ? ui::MsgResult::Yes : ui::MsgResult::OK);
  });
  w.grdVideoExtra.UserClickCell(1, 0);
  // The flag is the lowest bit of the byte, 1 before the click. The same click also turns the
  // entry's leading D into X, leaving its other characters alone.
  EXPECT_EQ(OnFile().ConsequenceByte() & 1, 0);
  EXPECT_EQ(Chain(), std::vector<std::string>{"XabB1X" + Ago(1)});
}

TEST_F(EditHistoryWindowTest, TheCodeDialogsListTheirCodesAndChangeTheRow) {
  frmEditHistory& w = Open(RecordBuilder().History({Inf('B', 1), Minor('T', 2)}).Build());
  w.grdVideoExtra.UserClickCell(1, 5);
  frmEditInfraction& inf = s().forms->Get<frmEditInfraction>();
  ASSERT_TRUE(inf.Visible());
  EXPECT_FALSE(w.warning.Visible());
  EXPECT_EQ(inf.currentItem.Caption(), "Current Item: 09-14 smit Late to class ");
  ASSERT_EQ(inf.listInfraction.ListCount(), 6);
  EXPECT_EQ(inf.listInfraction.List(0), "A 1 Running");
  const int beeps = Beeps();
  // With nothing selected the button beeps and keeps the dialog open, so the user can still
  // choose.
  inf.Command9.Press();
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_TRUE(inf.Visible());
  inf.listInfraction.SetListIndex(2);  // "C 3 Defiance"
  inf.Command9.Press();
  EXPECT_FALSE(inf.Loaded());
  EXPECT_TRUE(w.warning.Visible());
  // Only the fourth character, the infraction code, changes from B to C; staff, consequence and
  // date stay.
  EXPECT_EQ(Chain()[0], "DabC1X" + Ago(1));
  EXPECT_EQ(w.grdVideoExtra.Cell(1, 6), "Defiance");

  // The kind of entry in the row picks the dialog: a minor entry gets the timeout list with its
  // own codes, not the infraction list.
  w.grdVideoExtra.UserClickCell(2, 6);
  frmEditTimeOut& minor = s().forms->Get<frmEditTimeOut>();
  ASSERT_TRUE(minor.Visible());
  EXPECT_EQ(minor.Caption(), "Edit Timeouts/Minor Infractions");
  ASSERT_EQ(minor.listInfraction.ListCount(), 2);
  EXPECT_EQ(minor.listInfraction.List(0), "L 2 Loitering");
  minor.listInfraction.SetListIndex(0);
  minor.Command9.Press();
  EXPECT_EQ(Chain()[1], Minor('L', 2));
}

}  // namespace
}  // namespace kvt::test
