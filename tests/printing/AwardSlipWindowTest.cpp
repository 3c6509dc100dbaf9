// The award-slip maker's window: maker.dat read once and kept at closing,
// the batch's choice of students, its question and its documents, single
// slips and the imported list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "printing/ConnectPrinting.h"
#include "printing/awards/frmAwardSlip.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Works the award-slip window the way a user would, through the test host, and checks what it
// leaves behind: maker.dat, the questions asked, the printed documents and the list files. The
// constructor attaches the screen and connects printing before a window is opened, and sets the
// answer to questions to Yes until a test changes it. Tests put students and files in place first,
// then call Opened(), because the window takes its settings and list captions when it opens.
// Pages() and AllText() add up the documents printed so far in the test, not just the last one.
class AwardSlipWindowTest : public PrintingTest {
 protected:
  AwardSlipWindowTest() {
    t.AttachScreen();
    ConnectPrinting(s());
    answer = ui::MsgResult::Yes;
  }
  frmAwardSlip& Opened() {
    frmAwardSlip& w = s().forms->Get<frmAwardSlip>();
    w.Show();
    return w;
  }
  // Students of grade 7 in name order; `history` of each.
  void Students(const std::vector<std::vector<std::string>>& histories) {
    std::uint32_t n = 0;
    for (const auto& h : histories) {
      RecordBuilder b;
      // The letter and the ID use n before it is raised, the record number after: the first
      // student is "Aname Pupil", S101, in record 1, and the third is "Cname Pupil", S103, in
      // record 3.
      b.Name(std::string(1, static_cast<char>('A' + n)) + "name Pupil").StudentID("S" + std::to_string(101 + n));
      b.RollKey("ab").Grade('7').History(h);
      Put(++n, b.Build());
    }
  }
  std::size_t Pages() {
    std::size_t pages = 0;
    for (const PrintedDocument& d : t.host().PrintedDocuments()) pages += d.pages.size();
    return pages;
  }
  std::string AllText() {
    std::string out;
    for (const PrintedDocument& d : t.host().PrintedDocuments())
      for (const PrintedPage& p : d.pages) out += RenderTextGrid(p.drawing);
    return out;
  }
};

TEST_F(AwardSlipWindowTest, TheKeptSettingsAreReadOnceAndAnEditOutlivesAnActivation) {
  AwardSettings kept;
  kept.smallText = "Free pencil\r\n";
  kept.levels = {false, true, false, false, false};
  kept.byRoll = false;
  WriteMakerFile(s(), kept);
  frmAwardSlip& w = Opened();
  EXPECT_EQ(w.Text1.Text(), "Free pencil\r\n");
  EXPECT_TRUE(w.Option2.Value());
  EXPECT_TRUE(w.cmdBatch.Enabled());
  // Filling the controls from the file must not count as an edit.
  EXPECT_FALSE(w.SettingsChanged());

  w.Text2.UserSetValue("Well done");
  w.cmdForward.UserClick();
  const Date chosen = w.SlipDate();
  ASSERT_TRUE(w.OnActivate);
  // Called by hand to stand for the window becoming active again. A second read of maker.dat here
  // would put the file's large text back over "Well done" and lose the chosen date.
  w.OnActivate();  // a student lookup's window closed
  EXPECT_EQ(w.Text2.Text(), "Well done");
  EXPECT_EQ(w.SlipDate(), chosen);

  w.Unload();
  const MakerRead back = ReadMakerFile(s());
  EXPECT_EQ(back.settings.largeText, "Well done");
  EXPECT_EQ(back.settings.smallText, "Free pencil\r\n");
}

TEST_F(AwardSlipWindowTest, EscFromATextBoxClosesTheWindowAndKeepsTheEdits) {
  frmAwardSlip& w = Opened();
  w.Text2.UserSetValue("Top of the class");
  // The key goes to the text box, not the form, so this covers Esc while a control has the focus.
  w.Text2.UserKey({ui::key::Escape, 0});
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(ReadMakerFile(s()).settings.largeText, "Top of the class");
}

TEST_F(AwardSlipWindowTest, ADamagedFileGoesAndTheDefaultsShow) {
  // These lines do not read as settings, so opening deletes the file and falls back to
  // AwardSettings{}.
  WriteLines(s().fs, kMakerFile, {"last slip", "x"});
  frmAwardSlip& w = Opened();
  EXPECT_FALSE(t.Exists(kMakerFile));
  EXPECT_EQ(w.Text1.Text(), AwardSettings{}.smallText);
  w.Unload();
  EXPECT_FALSE(t.Exists(kMakerFile)) << "nothing changed, nothing written";
}

TEST_F(AwardSlipWindowTest, ABatchTakesTheCheckedLevelsAndAsksFirst) {
  // An All Star, a student of level One with an infraction, one of level Two.
  Students({{Contact(2)}, {Inf('A', 1)}, Infractions(5, 'B')});
  frmAwardSlip& w = Opened();
  w.chkQXevel(0).UserClick();
  answer = ui::MsgResult::No;
  w.cmdBatch.UserClick();
  EXPECT_EQ(asked.back(), "Print slips for 1 students on Quorin Level: All Stars ");
  EXPECT_TRUE(t.host().PrintedDocuments().empty());

  // Box 0 is still checked from the first click, so this adds level One to the All Stars: the
  // count goes from 1 to 2 and the question lists "All Stars 1 ". The third student is in level
  // Two, whose box stays unchecked.
  w.chkQXevel(1).UserClick();
  answer = ui::MsgResult::Yes;
  w.cmdBatch.UserClick();
  EXPECT_EQ(asked.back(), "Print slips for 2 students on Quorin Level: All Stars 1 ");
  // One document, although the button was clicked twice: the run answered No printed nothing.
  ASSERT_EQ(t.host().PrintedDocuments().size(), 1u);
  const std::string text = AllText();
  EXPECT_NE(text.find("Pupil Aname"), std::string::npos);
  EXPECT_NE(text.find("Pupil Bname"), std::string::npos);
  EXPECT_EQ(text.find("Pupil Cname"), std::string::npos);
  EXPECT_NE(text.find("All Star"), std::string::npos);
  EXPECT_NE(text.find("KEEP UP THE GOOD WORK."), std::string::npos);
}

TEST_F(AwardSlipWindowTest, SixSlipsFillOnePageAndStartASecond) {
  Students(std::vector<std::vector<std::string>>(6, {Contact(2)}));
  frmAwardSlip& w = Opened();
  w.chkQXevel(0).UserClick();
  w.cmdBatch.UserClick();
  // Two pages for six slips, so one page takes fewer than six.
  EXPECT_EQ(Pages(), 2u);
}

TEST_F(AwardSlipWindowTest, TheMemberListsHandOverOpensWithItsListChecked) {
  // Starts at a value that is neither checked nor unchecked, so a hook that did not run cannot
  // pass.
  int checked = -1;
  t.host().OnModal(frmAwardSlip::kName, [&](ui::Form& w) {
    checked = dynamic_cast<frmAwardSlip&>(w).chkImport.Value();
    w.Hide();
  });
  s().ports.printing.showAwardSlipImport(s());
  EXPECT_EQ(checked, ui::kUnchecked) << "no list: nothing to check";
  // The hook only hides the window. Unloading it makes the second showing open afresh, with
  // Export.txt now there.
  s().forms->Get<frmAwardSlip>().Unload();
  WriteLines(s().fs, "Export.txt", {"S102"});
  s().ports.printing.showAwardSlipImport(s());
  EXPECT_EQ(checked, ui::kChecked);
}

TEST_F(AwardSlipWindowTest, AnImportedListLimitsTheBatchAndCanBeDeleted) {
  Students({{Contact(2)}, {Contact(2)}, {Contact(2)}});
  // The blanks after S102 must not keep it from matching: the caption and the question both count
  // 2.
  WriteLines(s().fs, "Export.txt", {"S102  ", "S103"});
  WriteLines(s().fs, "ExportTitle.txt", {"Chess Club 09-15-21"});
  frmAwardSlip& w = Opened();
  EXPECT_EQ(w.lblImportCount.Caption(), "2 students");
  EXPECT_EQ(w.lblImportTitle.Caption(), "Chess Club 09-15-21");
  w.chkImport.UserClick();
  w.chkQXevel(0).UserClick();
  answer = ui::MsgResult::No;  // print? No: nothing, and no question about the list
  w.cmdBatch.UserClick();
  answer = ui::MsgResult::Yes;
  w.cmdBatch.UserClick();
  // A Yes to printing is followed by the question about the list, so the print question is the
  // last but one. The second Yes deletes Export.txt alone; its title file stays until imgDelete is
  // clicked.
  EXPECT_EQ(asked[asked.size() - 2], "Print slips for 2 students on Quorin Level: All Stars ");
  EXPECT_EQ(asked.back(), "Would you like to delete the Import List file at this time?");
  EXPECT_FALSE(t.Exists("Export.txt"));
  EXPECT_TRUE(t.Exists("ExportTitle.txt"));
  EXPECT_EQ(AllText().find("Pupil Aname"), std::string::npos);
  w.imgDelete.UserClick();
  EXPECT_FALSE(t.Exists("ExportTitle.txt"));
  EXPECT_EQ(w.lblImportTitle.Caption(), "File Deleted");
}

TEST_F(AwardSlipWindowTest, SingleSlipsPrintAsTheyAreAdded) {
  Students({{Contact(2)}, {Contact(2)}});
  frmAwardSlip& w = Opened();
  // The answer is set before the click because cmdSingle asks for the name at once. It is typed
  // first name first, and the list shows it last name first.
  t.host().AnswerInput("Pupil Bname");
  w.cmdSingle.UserClick();
  EXPECT_TRUE(w.fraSingle.Visible());
  EXPECT_FALSE(w.Text1.Visible());
  ASSERT_EQ(w.lstSingle.ListCount(), 1);
  EXPECT_EQ(w.lstSingle.List(0), "Bname, Pupil");
  w.cmdPrintNow.UserClick();
  EXPECT_EQ(t.host().PrintedDocuments().size(), 1u);
  EXPECT_NE(AllText().find("Pupil Bname"), std::string::npos);
  // Printing ends the single-slip view and brings the settings boxes back.
  EXPECT_TRUE(w.Text1.Visible());
}

}  // namespace
}  // namespace kvt::test
