// The Consequences tab: the stages edited and saved as section 3 with the
// kvt.dat mask lines, the records question asked before any file is
// written, every student's mask written in one commit, Once Only marks
// moving with their stage.

#include "siteeditor/stages/StagesPage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/KVTdata.h"
#include "core/settings/SITEdata.h"
#include "core/settings/SettingsLine.h"
#include "data/StudentRecord.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "siteeditor/stages/StagesSave.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {
namespace {

// Drives the Consequences tab as a user would and then reads the files it leaves behind. The
// fixture writes three student records with settings to match and loads them; a test clicks boxes,
// queues its answers and changes to another tab, which starts the save. Answers must be queued
// before the action that asks for them. The stage titles, the digit lines, the students' masks and
// the Once Only file are then read from disk, so the checks see what was really stored.
constexpr int kStudents = 3;
// Bit n stands for stage n and bit 0 stays clear: 2 + 4 + 8 + 16 + 32 + 64 + 128 = 254.
constexpr std::uint8_t kOldMask = 0xFE;  // stages 1 to 7

class StagesPageTest : public SiteEditorTest {
 protected:
  StagesPageTest() {
    s().startup.StartUpLogOn = false;
    s().core.sharing.SetSharedFolder("c:\\share\\");
    s().fs.MkDir("c:\\share");
    WriteLines(s().fs, "teacher.dat", {"n1none", "o1offi", "zzzzzz"});
    WriteLines(s().fs, "extend.dat", {"1"});
    std::string records;
    for (int k = 0; k < kStudents; ++k) {
      StudentRecord r = NewStudentRecord();
      r.SetName(std::string("Student ") + static_cast<char>('A' + k));
      r.SetConsequenceMask(kOldMask);
      records += r.Bytes();
    }
    // A closing record follows the students in the file; Masks stops before it because it reads
    // kStudents records only.
    StudentRecord end = NewStudentRecord();
    end.SetName("zzz zzz");
    WriteAll(s().fs, "maindata.dat", records + end.Bytes());
    KVTdata(s());
    SITEdata(s());
  }
  frmSiteEditor& Editor() { return s().forms->Get<frmSiteEditor>(); }
  StagesPage& Page() {
    Open().tabSiteData.UserChooseTab(kConsequencesTab);
    return Editor().stagesPage();
  }
  // Queues the answer first, since changing the tab asks at once. It covers the save question
  // alone, so a test that changes the set of active stages has to queue the records answer itself.
  void Leave(ui::MsgResult save = ui::MsgResult::Yes) {
    host.AnswerMessage(save, "Save changes?");
    Editor().tabSiteData.UserChooseTab(kInfoTab);
  }
  // n counts setting lines from 1, not lines of the file; SettingLinePositions gives the place of
  // each in the file. Passing 0 would index out of range.
  std::string KvtLine(std::size_t n) {
    const std::vector<std::string> lines = ReadLines(s().fs, "kvt.dat");
    return lines[SettingLinePositions(lines)[n - 1]];
  }
  // Gives the lines from the word free up to, but without, the word done, so index n is stage n.
  // The search skips the first 13 lines, so site.dat must have at least that many.
  std::vector<std::string> Section3() {
    const std::vector<std::string> lines = ReadLines(s().fs, "site.dat");
    auto from = std::find(lines.begin() + 13, lines.end(), "free");
    return {from, std::find(from, lines.end(), "done")};
  }
  // Records have a fixed length, so student k starts at k times kLength. The bytes come from the
  // file and not from a record held by the program.
  std::vector<std::uint8_t> Masks() {
    std::vector<std::uint8_t> masks;
    const std::string bytes = ReadAll(s().fs, "maindata.dat");
    for (int k = 0; k < kStudents; ++k)
      masks.push_back(StudentRecord(bytes.substr(static_cast<std::size_t>(k) * StudentRecord::kLength,
                                                            StudentRecord::kLength))
                          .ConsequenceMask());
    return masks;
  }
  std::string OnceFile() {
    return s().fs.FileExists("c:\\share\\DoOnce.dat") ? ReadLines(s().fs, "c:\\share\\DoOnce.dat")[0] : "(none)";
  }
};

TEST_F(StagesPageTest, ATitleEditedUnderSameIsSavedAloneAndNothingIsAskedWhileTheActiveStagesStay) {
  StagesPage& p = Page();
  EXPECT_EQ(Editor().Caption(), "KVT Site Data Editor - Consequences");
  EXPECT_EQ(p.textConsTitle(0).Text(), "Stage  1");
  EXPECT_EQ(p.chkSame(0).Value(), ui::kChecked);
  EXPECT_EQ(p.chkActive(6).Value(), ui::kChecked);
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
  p.textConsTitle(1).UserSetValue("Detention");
  EXPECT_EQ(p.textConsSlip(1).Text(), "Detention") << "Same mirrors the title";
  // Same is unticked before the slip is typed, because while it is ticked the slip follows the
  // title.
  p.chkSame(2).UserClick();
  p.textConsSlip(2).UserSetValue("Report to room 4: after school");
  p.chkAuto(0).UserClick();
  p.chkCredit(4).UserClick();
  Leave();
  const std::vector<std::string> section = Section3();
  // The word free and seven stages make eight lines.
  ASSERT_EQ(section.size(), 8u);
  EXPECT_EQ(section[2], "Detention");
  EXPECT_EQ(section[3], "Stage  3:Report to room 4: after school");
  EXPECT_EQ(KvtLine(kActiveLine), "1234567");
  EXPECT_EQ(KvtLine(kAutoReportLine), "1");
  EXPECT_EQ(KvtLine(kCreditLine), "5");
  EXPECT_EQ(s().core.site.ConsequenceTable[3][1], "Report to room 4: after school");
  // Box index 4 is stage 5, so its digit is 5 and its mask is bit 5, which is 32.
  EXPECT_EQ(s().core.kvt.CreditMask, 1 << 5);
  EXPECT_EQ(Masks(), std::vector<std::uint8_t>(kStudents, kOldMask));
}

TEST_F(StagesPageTest, TheRecordsQuestionComesBeforeAnyWriteAndCancelWritesNothing) {
  struct Case {
    ui::MsgResult answer;
    bool written;
    std::uint8_t mask;
  };
  // Unticking the box at index 6 drops stage 7: 0xFE without 0x80 is 0x7E.
  const std::uint8_t newMask = kOldMask & ~(1 << 7);
  // Yes must stay last: the two settings files are put back after a case but the student records
  // are not, so a No case after it would find the new mask.
  for (const Case& c : {Case{ui::MsgResult::Cancel, false, kOldMask}, Case{ui::MsgResult::No, true, kOldMask},
                        Case{ui::MsgResult::Yes, true, newMask}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    const std::string site = ReadAll(s().fs, "site.dat"), kvt = ReadAll(s().fs, "kvt.dat");
    StagesPage& p = Page();
    p.chkActive(6).UserClick();
    p.textConsTitle(0).UserSetValue("Warning");
    host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
    host.AnswerMessage(c.answer, kMaskQuestion);
    Editor().tabSiteData.UserChooseTab(kInfoTab);
    EXPECT_EQ(ReadAll(s().fs, "site.dat") != site, c.written);
    EXPECT_EQ(ReadAll(s().fs, "kvt.dat") != kvt, c.written);
    EXPECT_EQ(Masks(), std::vector<std::uint8_t>(kStudents, c.mask));
    // The pass over the records must not leave one of them as the current record.
    EXPECT_EQ(s().core.CurrentRecordNo, 0u);
    if (c.written) {
      EXPECT_EQ(KvtLine(kActiveLine), "123456");
    }
    // The editor is closed between cases; an edit left over from Cancel would make the next click
    // tick stage 7 again instead of unticking it.
    Editor().Unload();
    if (c.answer != ui::MsgResult::Cancel) {
      // The next save with the same active stages asks nothing.
      StagesPage& again = Page();
      again.textConsTitle(1).UserSetValue("Lunch");
      Leave();
      EXPECT_EQ(Section3()[2], "Lunch");
      Editor().Unload();
      // Back as it was for the next case.
      WriteAll(s().fs, "site.dat", site);
      WriteAll(s().fs, "kvt.dat", kvt);
      // The settings in memory must follow the files just put back, or the next page would still
      // show six active stages.
      KVTdata(s());
      SITEdata(s());
    }
  }
  // An answer left over would mean that an expected question was not asked.
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(StagesPageTest, AMaskPassThatFailsLeavesEveryMaskAndBothFilesOldAndTheNextSaveAsksAgain) {
  const std::string site = ReadAll(s().fs, "site.dat"), kvt = ReadAll(s().fs, "kvt.dat");
  StagesPage& p = Page();
  p.chkActive(0).UserClick();
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  host.AnswerMessage(ui::MsgResult::Yes, kMaskQuestion);
  host.AnswerMessage(ui::MsgResult::OK, "Every student keeps the consequences");
  // Armed only once the answers are queued, so that the failure falls inside the save, and
  // disarmed before the files are read for the checks.
  fault_points::Arm(1, fault_points::Action::Fail);
  Editor().tabSiteData.UserChooseTab(kInfoTab);
  fault_points::Disarm();
  EXPECT_EQ(Masks(), std::vector<std::uint8_t>(kStudents, kOldMask));
  // The settings must not get ahead of the records, so a failed mask pass also keeps the new
  // titles and digits from being written.
  EXPECT_EQ(ReadAll(s().fs, "site.dat"), site);
  EXPECT_EQ(ReadAll(s().fs, "kvt.dat"), kvt);

  Editor().tabSiteData.UserChooseTab(kConsequencesTab);
  // One click is enough to end at 234567, which shows that the page came back with stage 1 ticked
  // and the failed edit dropped.
  p.chkActive(0).UserClick();
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  host.AnswerMessage(ui::MsgResult::Yes, kMaskQuestion);
  Editor().tabSiteData.UserChooseTab(kInfoTab);
  EXPECT_EQ(Masks(), std::vector<std::uint8_t>(kStudents, kOldMask & ~(1 << 1)));
  EXPECT_EQ(KvtLine(kActiveLine), "234567");
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(StagesPageTest, OnceOnlyIsStoredAtTheClickAndAfterAMoveGoesWithItsStageInTheSave) {
  StagesPage& p = Page();
  p.DoOnce(2).UserClick();
  EXPECT_EQ(OnceFile(), "3");
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
  // The seventh stage emptied and left: removed, so a stage can be put in.
  p.textConsTitle(6).UserSetValue("");
  // Leaving the emptied box removes its row, and the title that now has the focus is the place
  // where Insert puts the new one.
  p.textConsTitle(1).UserFocus();
  EXPECT_EQ(p.textConsTitle(6).Text(), "");
  EXPECT_TRUE(p.cmdInsertCons.Enabled());
  p.cmdInsertCons.UserClick();
  EXPECT_EQ(p.textConsTitle(1).Text(), "");
  EXPECT_EQ(p.textConsTitle(3).Text(), "Stage  3");
  EXPECT_EQ(p.DoOnce(3).Value(), ui::kChecked) << "the mark moved with its stage";
  EXPECT_EQ(p.DoOnce(2).Value(), ui::kUnchecked);
  p.textConsTitle(1).UserSetValue("Warning");
  p.DoOnce(0).UserClick();  // after a move: saved with the rows
  EXPECT_EQ(OnceFile(), "3");
  Leave();
  // The colon with nothing after it matters: Warning alone would be read as a slip equal to the
  // title.
  EXPECT_EQ(Section3()[2], "Warning:") << "a new stage has its own, empty slip text";
  EXPECT_EQ(Section3()[4], "Stage  3");
  // Row 1 was ticked after the move, and the mark of old stage 3 now stands on row 4.
  EXPECT_EQ(OnceFile(), "14");
  EXPECT_EQ(KvtLine(kActiveLine), "1234567");

  // Every mark cleared: no file.
  Editor().tabSiteData.UserChooseTab(kConsequencesTab);
  EXPECT_EQ(p.DoOnce(3).Value(), ui::kChecked);
  // After the save a click is stored at once again, so no change of tab is needed before the file
  // is checked.
  p.DoOnce(0).UserClick();
  p.DoOnce(3).UserClick();
  EXPECT_EQ(OnceFile(), "(none)");
}

TEST_F(StagesPageTest, AnEmptiedTitleRemovesItsRowAndAColonInATitleIsRefused) {
  StagesPage& p = Page();
  host.AnswerMessage(ui::MsgResult::OK, "cannot hold a colon");
  p.textConsTitle(0).UserSetValue("ISS: room 2");
  EXPECT_EQ(p.textConsTitle(0).Text(), "ISS room 2");
  p.DoOnce(4).UserClick();
  p.textConsTitle(2).UserSetValue("");
  // The row goes when the focus leaves it, and the later rows close up: stage 4 moves to index 2
  // and the mark on stage 5 to index 3.
  p.textConsTitle(0).UserFocus();
  EXPECT_EQ(p.textConsTitle(2).Text(), "Stage  4");
  EXPECT_EQ(p.textConsTitle(6).Text(), "");
  EXPECT_EQ(p.DoOnce(3).Value(), ui::kChecked);
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  host.AnswerMessage(ui::MsgResult::No, kMaskQuestion);  // six stages left
  Editor().tabSiteData.UserChooseTab(kInfoTab);
  ASSERT_EQ(Section3().size(), 7u);
  EXPECT_EQ(Section3()[1], "ISS room 2");
  EXPECT_EQ(KvtLine(kActiveLine), "123456");
  EXPECT_EQ(OnceFile(), "4");
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(StagesPageTest, ThePrintoutShowsTheBoxesAsTheyStandOnThePage) {
  StagesPage& p = Page();
  p.DoOnce(1).UserClick();
  p.chkCredit(2).UserClick();
  // The credit click left unsaved changes, so printing asks first; after No it prints the page's
  // boxes, not the saved ones.
  host.AnswerMessage(ui::MsgResult::No, "Save changes?");
  Editor().cmdPrintForm.UserClick();
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string dump = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  for (const char* text : {"Stages of Consequence", "Once", "Credit", "Title: Stage  1", "Slip:  Stage  7", "[X]",
                           "[  ]", "Items not cleared by \"Clear Slips\"", "Stages currently in use at",
                           "Stages that will only be assigned once to each student"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << "\n" << dump;
}

}  // namespace
}  // namespace kvt::test
