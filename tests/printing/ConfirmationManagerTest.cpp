// The confirmation-slip manager's window: opening, paging with More, Next
// and Back, the unsaved-changes question, "Mark all to be cleared", the
// printed slips, the respelling and the window's kept place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "printing/ConnectPrinting.h"
#include "printing/confirmations/frmConfirmationManager.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Builds one line of a queue file. The fifth character of the entry is the consequence letter and
// is used twice more: "Dab1A1AB" with state '1' gives "Dab1A1ABA1|0|Stage A|09-13-21|Late|Mr.
// Smith". An entry therefore needs at least five characters.
std::string QueuedLine(const std::string& entry, char state, const std::string& staff = "Mr. Smith",
                       const std::string& count = "0") {
  return entry + entry[4] + std::string(1, state) + "|" + count + "|Stage " + entry[4] + "|09-13-21|Late|" + staff;
}

class ConfirmationManagerTest : public PrintingTest {
 protected:
  ConfirmationManagerTest() {
    t.AttachScreen();
    ConnectPrinting(s());
    // The folder is made here because the tests write their slip files below it before a window is
    // opened.
    s().fs.MkDir("Confirmations");
  }
  // Students S101 ... in name order, each with one slip of this entry.
  void Students(int count, const std::string& entry, char state = '1') {
    // next_ runs on over several calls, so eleven students and then ten get S101 to S111 and S112
    // to S121 without overlap. The names start at "Bname", since next_ is raised before it is
    // used, and go past 'Z' after 25 students in one test.
    for (int n = 0; n < count; ++n) {
      ++next_;
      const std::string id = "S" + std::to_string(100 + next_);
      const std::string name = std::string(1, static_cast<char>('A' + next_)) + "name Pupil";
      Put(static_cast<std::uint32_t>(next_), RecordBuilder().Name(name).StudentID(id).Build());
      WriteLines(s().fs, "Confirmations\\" + id + ".txt", {QueuedLine(entry, state)});
    }
  }
  frmConfirmationManager& Opened() {
    // EXPECT rather than ASSERT, because gtest's fatal checks can only stand in functions that
    // return void.
    EXPECT_TRUE(s().ports.printing.showConfirmationManager(s()));
    return s().forms->Loaded<frmConfirmationManager>();
  }
  // Takes the running number, not the id: File(2) reads S102.txt. The tests compare the whole
  // file, so an added or lost line fails too.
  std::vector<std::string> File(int student) {
    return t.Lines("Confirmations\\S" + std::to_string(100 + student) + ".txt");
  }
  int VisibleRows(const frmConfirmationManager& w) {
    int rows = 0;
    for (int r = 0; r < 10; ++r) rows += w.lblStudent(r).Visible() ? 1 : 0;
    return rows;
  }
  int next_ = 0;
};

TEST_F(ConfirmationManagerTest, AnEmptyQueueIsToldAndNothingOpens) {
  EXPECT_FALSE(s().ports.printing.showConfirmationManager(s()));
  EXPECT_EQ(told, (std::vector<std::string>{"Currently there are no Confirmation Slips queued for printing"}));
  // The window may have been created as long as it is not loaded. The && keeps Loaded() from being
  // called on a null result.
  EXPECT_FALSE(s().forms->Existing(frmConfirmationManager::kName) &&
               s().forms->Existing(frmConfirmationManager::kName)->Loaded());
}

TEST_F(ConfirmationManagerTest, ElevenSlipsPageWithMoreAndBackAndTenWithout) {
  Students(11, "Dab1A1AB");
  Students(10, "Dab1B1AB");
  frmConfirmationManager& w = Opened();
  EXPECT_EQ(w.Frame1.Caption(), "Stage A");
  EXPECT_EQ(VisibleRows(w), 10);
  EXPECT_EQ(w.lblRow(0).Caption(), "1");
  EXPECT_TRUE(w.cmdMore.Visible());
  EXPECT_TRUE(w.lblMore.Visible());
  EXPECT_FALSE(w.cmdBack.Enabled());
  EXPECT_FALSE(w.cmdSave.Enabled()) << "the states a page shows are no change";

  w.cmdMore.UserClick();
  EXPECT_EQ(VisibleRows(w), 1);
  EXPECT_EQ(w.lblRow(0).Caption(), "11");
  // The eleventh student is 'A' + 11, so "Lname"; the label sets two blanks before the name and a
  // comma after its first word.
  EXPECT_EQ(w.lblStudent(0).Caption(), "  Lname, Pupil");
  EXPECT_FALSE(w.cmdMore.Visible());
  EXPECT_TRUE(w.cmdBack.Enabled());

  w.cmdBack.UserClick();
  EXPECT_EQ(w.lblRow(0).Caption(), "1");
  EXPECT_EQ(w.lblStudent(0).Caption(), "  Bname, Pupil");
  EXPECT_FALSE(w.cmdBack.Enabled());

  w.cmdNext.UserClick();
  w.cmdNext.UserClick();  // the second page of A, then B's ten
  EXPECT_EQ(w.Frame1.Caption(), "Stage B");
  EXPECT_EQ(VisibleRows(w), 10);
  EXPECT_FALSE(w.cmdMore.Visible()) << "ten slips are one full page";
  EXPECT_FALSE(w.cmdNext.Enabled()) << "the last consequence";
  EXPECT_TRUE(asked.empty());
}

TEST_F(ConfirmationManagerTest, UnsavedChoicesAreAskedAboutBeforePaging) {
  // S101 and S102 share stage A and S103 has stage B, which gives Next a page to go to.
  Students(2, "Dab1A1AB");
  Students(1, "Dab1B1AB");
  struct Row {
    ui::MsgResult reply;
    char state;
  };
  for (const Row row : {Row{ui::MsgResult::No, '1'}, Row{ui::MsgResult::Yes, '2'}}) {
    // Puts S102 back to state '1', so that each reply starts from the same file whatever the round
    // before it saved.
    WriteLines(s().fs, "Confirmations\\S102.txt", {QueuedLine("Dab1A1AB", '1')});
    frmConfirmationManager& w = Opened();
    // Row 1 is the second student, S102. Postponing is state '2' in the file, which Yes must write
    // and No must not.
    w.optPostpone(1).UserClick();
    EXPECT_TRUE(w.cmdSave.Enabled());
    answer = row.reply;
    asked.clear();
    w.cmdNext.UserClick();
    EXPECT_EQ(asked, (std::vector<std::string>{"You have not saved your changes. Would you like to do that now?"}));
    EXPECT_EQ(File(2), (std::vector<std::string>{QueuedLine("Dab1A1AB", row.state)}));
    EXPECT_EQ(File(1), (std::vector<std::string>{QueuedLine("Dab1A1AB", '1')}));
    // Unloading drops the choice left over from this round, and the next Opened() starts from the
    // files again.
    w.Unload();
  }
}

TEST_F(ConfirmationManagerTest, MarkAllThenUnmarkSavesNoChangeAndMarkAllClears) {
  Students(2, "Dab1A1AB");
  frmConfirmationManager& w = Opened();
  w.chkClearAll.UserClick();
  EXPECT_TRUE(w.optClear(0).Value());
  EXPECT_TRUE(w.optClear(1).Value());
  // The second click takes the marks back, so the save below must write the '1' each slip came
  // with and not the '0' of a cleared one.
  w.chkClearAll.UserClick();
  w.cmdSave.UserClick();  // on the last page: saves and closes
  EXPECT_EQ(File(1), (std::vector<std::string>{QueuedLine("Dab1A1AB", '1')}));
  EXPECT_FALSE(w.Loaded());

  frmConfirmationManager& again = Opened();
  again.chkClearAll.UserClick();
  again.cmdSave.UserClick();
  EXPECT_EQ(File(1), (std::vector<std::string>{QueuedLine("Dab1A1AB", '0')}));
  EXPECT_EQ(File(2), (std::vector<std::string>{QueuedLine("Dab1A1AB", '0')}));
}

TEST_F(ConfirmationManagerTest, APrintedSlipShowsNoChoiceAndCanBeReprinted) {
  Put(1, RecordBuilder().Name("Brown Carl").StudentID("S101").Build());
  // State '3' is a printed slip, and the count " 1" keeps its leading blank. Students() cannot set
  // a count, so the record and its file are written by hand.
  WriteLines(s().fs, "Confirmations\\S101.txt", {QueuedLine("Dab1A1AB", '3', "Mr. Smith", " 1")});
  frmConfirmationManager& w = Opened();
  EXPECT_FALSE(w.optClear(0).Value() || w.optPrint(0).Value() || w.optPostpone(0).Value());
  EXPECT_TRUE(w.imgState(0).Visible());
  EXPECT_EQ(w.optPrint(0).Caption(), "Reprint");
  EXPECT_FALSE(w.cmdSave.Enabled());
  w.cmdExit.UserClick();
  EXPECT_EQ(File(1), (std::vector<std::string>{QueuedLine("Dab1A1AB", '3', "Mr. Smith", " 1")}));
  frmConfirmationManager& again = Opened();
  // Choosing Reprint puts the slip back to state '1', while its count stays " 1".
  again.optPrint(0).UserClick();
  again.cmdSave.UserClick();
  EXPECT_EQ(File(1), (std::vector<std::string>{QueuedLine("Dab1A1AB", '1', "Mr. Smith", " 1")}));
}

TEST_F(ConfirmationManagerTest, RespellingOneSlipReloadsOnTheSamePage) {
  Students(1, "Dab1A1AB");
  Students(1, "Dab1B1AB");
  frmConfirmationManager& w = Opened();
  w.cmdNext.UserClick();
  // Fatal, because on stage A the double click below would respell the wrong student's slip.
  ASSERT_EQ(w.Frame1.Caption(), "Stage B");
  // Both replies are laid ready before the double click: the new spelling for the input box and No
  // for the question. With No, only the clicked slip changes and S101 keeps "Mr. Smith".
  t.host().AnswerInput("Mr. Smyth");
  answer = ui::MsgResult::No;
  w.lblStaff(0).UserDblClick();
  EXPECT_EQ(File(2), (std::vector<std::string>{QueuedLine("Dab1B1AB", '1', "Mr. Smyth")}));
  EXPECT_EQ(File(1), (std::vector<std::string>{QueuedLine("Dab1A1AB", '1')}));
  EXPECT_EQ(w.Frame1.Caption(), "Stage B");
  EXPECT_EQ(w.lblStaff(0).Caption(), "Mr. Smyth");
}

TEST_F(ConfirmationManagerTest, TheWindowKeepsItsLastGoodPlace) {
  Students(1, "Dab1A1AB");
  frmConfirmationManager& w = Opened();
  // Move takes left before top, while the file holds top before left, hence "600 300" for
  // Move(300, 600).
  w.Move(300, 600, w.Width(), w.Height());
  w.cmdExit.UserClick();
  EXPECT_EQ(t.Lines(s().BasePath() + "ConfirmWindow"), (std::vector<std::string>{"600 300"}));
  frmConfirmationManager& again = Opened();
  EXPECT_EQ(again.Top(), 600);
  EXPECT_EQ(again.Left(), 300);
  // A top of -32000 lies far off the screen. Such a place must not replace the kept one, or the
  // window would next open out of sight.
  again.Move(300, -32000, w.Width(), w.Height());
  again.cmdExit.UserClick();
  EXPECT_EQ(t.Lines(s().BasePath() + "ConfirmWindow"), (std::vector<std::string>{"600 300"}));
}

}  // namespace
}  // namespace kvt::test
