// The analysis window driven as a user would: opening (grade boxes,
// creation codes, tab 1), the tabs not built yet, the rank views and their
// clicks, opening a student by record number, the Bravo caption, printing
// and exporting, and the bonus award from its frame.

#include <gtest/gtest.h>

#include "core/lookup/GradeText.h"
#include "tests/analysis/AnalysisWindowFixture.h"

namespace kvt::test {
namespace {

// Fixture for tests that drive the real window. It keeps a pointer to the main window, whose
// timers the window pauses, and collects in opened the names of students sent to the record
// screen.
class DataAnalysisWindowTest : public AnalysisWindowTest {
 protected:
  // The base set-up runs first and the record screen's port is replaced after it, so a double
  // click in a list adds a trimmed name to opened instead of showing a screen. The lambda holds
  // this, so the port may not be called once the fixture is gone.
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    main = &s().forms->Get<TestMainWindow>("frmMain");
    s().ports.recordScreen.video = [this](ProgramState&, const StudentOnFile& student) {
      opened.push_back(student.record.NameTrimmed());
    };
  }
  // Opens the window and moves to tab 2, the rank order, where most tests here start. The choice
  // goes through the tab strip as a user's click does, so the tab's own set-up code runs too.
  frmDataAnalysis& RankTab() {
    frmDataAnalysis& w = Open();
    w.DataTabStrip.UserChooseTab(2);
    return w;
  }
  TestMainWindow* main = nullptr;
};

TEST_F(DataAnalysisWindowTest, OpensOnTab1WithTheGradesCheckedAndTheLaterTabsSayingTheyAreNotBuilt) {
  // Adams has a blank creation code and Baker has AF, day 5 of a year whose day 1 is 08-08-21.
  // Opening must therefore start the from date at 08-12-21, taken from Baker alone.
  School({{.name = "Adams Amy", .since = "  "}, {.name = "Baker Bo", .since = "AF"}});
  frmDataAnalysis& w = Open();
  EXPECT_EQ(w.Caption(), "KVT Data Analysis") << "a tab click names its report";
  EXPECT_TRUE(w.frameStaffIncludes.Visible()) << "the staff report is set up all the same";
  EXPECT_EQ(w.DataTabStrip.TabCount(), 11);
  for (int i = 0; i < 13; ++i) {
    // Of the 13 grade boxes only the first three show, and those start checked; the loop also
    // proves that the remaining ten stay hidden.
    EXPECT_EQ(w.chkGrade(i).Visible(), i < 3) << i;
    if (i < 3) {
      EXPECT_EQ(w.chkGrade(i).Value(), ui::kChecked) << i;
    }
  }
  EXPECT_EQ(w.chkGrade(0).Caption(), GradeTextOf(s(), "7"));
  // Opening the window writes to the student file: the blank code has become today's.
  EXPECT_EQ(OnFile(1).DataSince(), DayCodeOf(kToday));
  EXPECT_EQ(w.textFrom.Text(), "08-12-21");
  EXPECT_EQ(w.textTo.Text(), "09-15-21");
  EXPECT_TRUE(w.frameStaffIncludes.Visible());
  EXPECT_FALSE(w.frameGradeIncludes.Visible());
  EXPECT_TRUE(w.DataFrame(0).Visible());
  EXPECT_FALSE(w.lblNotBuilt.Visible());
  // The same mouse move is made before and after the help box is checked, so the change of text
  // can only come from the box.
  w.frameRange.UserMouseMove(0, 0, 10, 10);
  EXPECT_EQ(w.help.Caption(), "Move pointer over any object to view help.") << "help mode is off";
  w.chkDataHelp.UserClick();
  EXPECT_EQ(w.Height(), 6800);
  EXPECT_TRUE(w.help.Visible());
  w.frameRange.UserMouseMove(0, 0, 10, 10);
  EXPECT_EQ(w.help.Caption().substr(0, 40), "Use this controls in this box to set sta");

  // Tab 2 shows DataFrame(1), as tab 1 showed DataFrame(0). Tab 5 further down has a frame of its
  // own, and DataFrame(1) must be hidden again there.
  w.DataTabStrip.UserChooseTab(2);
  EXPECT_EQ(w.Caption(), "KVT Data Analysis - Rank Order by Demerits");
  EXPECT_TRUE(w.DataFrame(1).Visible());
  EXPECT_FALSE(w.lblNotBuilt.Visible());
  EXPECT_TRUE(w.frameGradeIncludes.Visible());
  EXPECT_EQ(w.BonusDate->Text(), "09-15-21");

  w.DataTabStrip.UserChooseTab(5);
  EXPECT_EQ(w.Caption(), "KVT Data Analysis - Frequent Infractions Report");
  EXPECT_TRUE(w.FrameFrequent.Visible());
  EXPECT_FALSE(w.lblNotBuilt.Visible());
  EXPECT_FALSE(w.DataFrame(1).Visible());
}

TEST_F(DataAnalysisWindowTest, TheScansPauseTheMainTimersUntilTheWindowCloses) {
  School({{"Adams Amy"}});
  s().core.sharing.SetSharedFolder("c:\\share\\");
  s().core.sharing.NetUserStatus = "Publisher";
  // The timer has to be running before the window opens, or the pause could not be seen.
  main->NetWorkTimer.SetEnabled(true);
  frmDataAnalysis& w = RankTab();
  EXPECT_FALSE(main->NetWorkTimer.Enabled());
  // Opening has already stopped the timer. It is started again by hand so that the next check
  // proves the rank scan pauses it by itself.
  main->NetWorkTimer.SetEnabled(true);
  w.cmdViewList->UserClick();
  EXPECT_FALSE(main->NetWorkTimer.Enabled()) << "paused by the rank scan";
  w.UserClose();
  EXPECT_TRUE(main->NetWorkTimer.Enabled());
}

TEST_F(DataAnalysisWindowTest, UncheckingEveryGradeDisablesViewListAndOneCheckEnablesIt) {
  School({{"Adams Amy"}});
  frmDataAnalysis& w = RankTab();
  // The three boxes were checked on opening, so one click on each clears it.
  for (int i = 0; i < 3; ++i) w.chkGrade(i).UserClick();
  EXPECT_FALSE(w.cmdViewList->Enabled());
  w.chkGrade(1).UserClick();
  EXPECT_TRUE(w.cmdViewList->Enabled());
}

TEST_F(DataAnalysisWindowTest, TheViewsAndTheirClicksAndTheTopCutFollowTheLastClick) {
  std::vector<Kid> kids;
  // The infractions run 0, 1, 2, 3, 4, 5, 0, 1, 2, 3 for KidA to KidJ at one demerit apiece. KidF
  // leads alone with 5, and the counts 0 to 3 are each shared by two kids.
  for (int k = 0; k < 10; ++k)
    kids.push_back({std::string("Kid") + static_cast<char>('A' + k) + " Ann", std::vector<std::string>(static_cast<std::size_t>(k % 6), Inf('A', 1))});
  School(kids);
  frmDataAnalysis& w = RankTab();
  w.cmdViewList->UserClick();
  EXPECT_EQ(w.total->Caption(), "10");
  EXPECT_TRUE(w.ReverseList->Visible());
  EXPECT_FALSE(w.RankList->Visible());
  EXPECT_EQ(w.ReverseList->List(0), "   5 KidF, Ann");
  // Index 6 is the seventh line, and the click puts 7 in both the rank caption and the range box.
  // The Top view below then takes its cut from that box.
  w.ReverseList->UserClickItem(6);
  EXPECT_EQ(w.rank->Caption(), "7");
  EXPECT_EQ(w.txtRange->Text(), "7");
  w.optTop->UserClick();
  EXPECT_EQ(w.ReverseList->ListCount(), 0) << "Top: clears";
  w.cmdViewList->UserClick();
  EXPECT_EQ(w.ReverseList->ListCount(), 7);

  // Ascending order uses the other list box, which holds ten lines without a further press of View
  // List.
  w.optAscending->UserClick();
  EXPECT_TRUE(w.RankList->Visible());
  EXPECT_EQ(w.RankList->ListCount(), 10);
  // In ascending order the last line has the most demerits, so index 9 of ten lines is rank 1.
  w.RankList->UserClickItem(9);
  EXPECT_EQ(w.rank->Caption(), "1");

  // Direction and the top cut have no use in an alphabetical list, so both are disabled until the
  // defaults are restored.
  w.optAlpha->UserClick();
  EXPECT_FALSE(w.optAscending->Enabled());
  EXPECT_FALSE(w.optTop->Enabled());
  w.cmdViewList->UserClick();
  EXPECT_EQ(w.ReverseList->List(0), "   0 KidA, Ann");
  w.cmdDefaults->UserClick();
  EXPECT_TRUE(w.optDescending->Value());
  EXPECT_TRUE(w.optTop->Enabled());
}

TEST_F(DataAnalysisWindowTest, ADoubleClickOpensTheStudentOfTheLineByNumberWhenOneNameHoldsAnother) {
  // "Lee Ann" is also the beginning of "Lee Annabel Josephine", and the list cuts the longer name
  // to 20 characters. Looking a student up by the text of a line could find the wrong one.
  School({{"Lee Ann", {Inf('A', 1)}}, {"Lee Annabel Josephine", {}}, {"Leeds Ann", {Inf('D', 1)}}});
  // Record 3 is made the current one before the window opens, to show that neither the scan nor a
  // double click moves it.
  ReadCurrentRecord(s(), 3);
  frmDataAnalysis& w = RankTab();
  w.cmdViewList->UserClick();
  EXPECT_EQ(s().core.CurrentRecordNo, 3u) << "the scan leaves the screen's student";
  // An ASSERT, since the double clicks below rely on these line positions.
  ASSERT_EQ(Items(*w.ReverseList), (std::vector<std::string>{"   4 Leeds, Ann", "   1 Lee, Ann", "   0 Lee, Annabel Josephi"}));
  w.ReverseList->UserDblClickItem(2);
  w.ReverseList->UserDblClickItem(1);
  EXPECT_EQ(opened, (std::vector<std::string>{"Lee Annabel Josephine", "Lee Ann"}));
  EXPECT_EQ(s().core.CurrentRecordNo, 3u) << "the record screen sets its student, not the list";
}

TEST_F(DataAnalysisWindowTest, BravoOnlyTurnsTheCaptionAndBack) {
  School({{"Adams Amy"}});
  frmDataAnalysis& w = RankTab();
  w.chkBravoOnly->UserClick();
  EXPECT_EQ(w.Caption(), "KVT Data Analysis - Rank Order by Bravos  ");
  EXPECT_FALSE(w.SubBravos->Enabled());
  w.chkBravoOnly->UserClick();
  EXPECT_EQ(w.Caption(), "KVT Data Analysis - Rank Order by Demerits");
  // The box is checked once more, then the tab is left and chosen again. Choosing the tab names
  // the demerit report whatever the box says, so caption and box differ until the next click.
  w.chkBravoOnly->UserClick();
  w.DataTabStrip.UserChooseTab(3);
  w.DataTabStrip.UserChooseTab(2);
  EXPECT_EQ(w.Caption(), "KVT Data Analysis - Rank Order by Demerits") << "the box stays checked";
  // This click clears the box, and the caption, already the demerit one, stays as it is.
  w.chkBravoOnly->UserClick();
  EXPECT_EQ(w.Caption(), "KVT Data Analysis - Rank Order by Demerits");
}

TEST_F(DataAnalysisWindowTest, ShiftCtrlOrTheMenuExportsThroughTheCsvDialogAndReversedDatesStopFirst) {
  School({{"Doe John", {Inf('F', 1), Inf('F', 2), Inf('B', 3)}}});
  std::vector<std::string> asked;
  std::string answer = "c:\\kvt\\Exported Files\\rank.csv";
  // The port stands in for the file dialog. It holds answer by reference, so changing that string
  // later changes what the dialog returns; an empty string means cancelled.
  s().ports.groups.showCsv = [&](ProgramState&, const std::string& title) {
    asked.push_back(title);
    return answer;
  };
  frmDataAnalysis& w = RankTab();
  w.cmdViewList->UserClick();
  // The target folder is made under the test's own root before the export writes its file there.
  std::filesystem::create_directories(t.root() / "kvt" / "Exported Files");
  // Answers are queued before the action that raises the message, because the message comes up
  // inside that call.
  t.host().AnswerMessage(ui::MsgResult::OK, "Your file has been stored at:");
  // Shift held on the print button turns printing into an export, and the dialog gets the window's
  // caption as its title.
  w.cmdPrintRankOrder->UserMouseUp(ui::kLeftButton, ui::kShiftMask, 0, 0);
  ASSERT_EQ(asked, (std::vector<std::string>{"KVT Data Analysis - Rank Order by Demerits"}));
  // Two F entries at 6 demerits and one B at 2 make 14. The line holds the rank, the demerits,
  // then last and first name.
  EXPECT_EQ(t.Lines(answer).back(), " 1,14,Doe,John");

  answer.clear();  // cancelled: nothing more
  t.host().ChoosePopupItem("mnuExportRank");
  w.ReverseList->UserMouseUp(ui::kRightButton, 0, 0, 0);
  EXPECT_EQ(asked.size(), 2u);

  w.OptRange(2).UserClick();
  // The to date is still 09-15-21, so this from date puts the range in reverse.
  w.textFrom.SetText("09-20-21");
  t.host().AnswerMessage(ui::MsgResult::No, "Your from date is later");
  EXPECT_FALSE(w.cmdPrintRankOrder->Enabled()) << "a new date empties the list";
  // Called directly because the button is disabled by now; the Ctrl mask asks for an export as
  // Shift did above.
  w.PrintOrExport(ui::kCtrlMask);
  EXPECT_EQ(asked.size(), 2u) << "no dialog when the dates are reversed";
  // No answer left over proves that the question about the dates was really asked.
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_TRUE(t.host().PrintedDocuments().empty());
}

TEST_F(DataAnalysisWindowTest, TheBonusIsAwardedFromItsFrameAfterTheLocalOnlyWarning) {
  // Adams and Cole have no demerits and are due the bonus; Baker has one and must be left out.
  School({{"Adams Amy"}, {"Baker Bo", {Inf('A', 1)}}, {"Cole Cy"}});
  // A shared folder with a status other than Publisher is what brings up the local-only warning.
  s().core.sharing.SetSharedFolder("c:\\share\\");
  s().core.sharing.NetUserStatus = "Editor";
  frmDataAnalysis& w = RankTab();
  w.cmdViewList->UserClick();
  w.cmdShowAwardFrame->UserClick();
  EXPECT_TRUE(w.Frame8->Visible());
  EXPECT_TRUE(w.frame9.Visible());
  // 7 lies outside the 1 to 5 allowed, so the list is refused and the award button stays disabled.
  w.BonusPoints->SetText("7");
  t.host().AnswerMessage(ui::MsgResult::OK, "Please choose between 1 and 5 Bravo Points");
  w.cmdViewBonusList->UserClick();
  EXPECT_FALSE(w.cmdAwardBonus->Enabled());
  w.BonusPoints->SetText("2");
  w.cmdViewBonusList->UserClick();
  EXPECT_EQ(Items(*w.BonusList), (std::vector<std::string>{"Adams, Amy", "Cole, Cy"}));
  EXPECT_EQ(w.BonusCount->Caption(), " 2 Students on list");
  EXPECT_EQ(w.cmdViewBonusList->Caption(), "Refresh Bonus List");
  EXPECT_EQ(w.txtRange->Text(), "3") << "each line read as a click reads it";

  // No at the warning must stop the award before anything is written, so the history of Adams
  // still begins with empty filler.
  t.host().AnswerMessage(ui::MsgResult::No, "This station is not the Publisher");
  w.cmdAwardBonus->UserClick();
  EXPECT_EQ(OnFile(1).History().substr(0, 8), "////////");

  // The three answers are queued in the order the messages come: the warning, the confirmation
  // with its count and date, then the closing notice.
  t.host().AnswerMessage(ui::MsgResult::Yes, "This station is not the Publisher");
  t.host().AnswerMessage(ui::MsgResult::Yes, "give 2 students 2 Bravo Points on 09-15-21?");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your Bonus Bravo Points have been awarded.");
  w.cmdAwardBonus->UserClick();
  // The new entry goes to the front of the history. It is eight characters long and ends with
  // today's two-letter day code.
  EXPECT_EQ(OnFile(1).History().substr(0, 8), "Bo1..2" + DayCodeOf(kToday));
  EXPECT_EQ(OnFile(3).History().substr(0, 8), "Bo1..2" + DayCodeOf(kToday));
  // Baker's newest entry is still his infraction, so the award reached only the listed students.
  EXPECT_EQ(OnFile(2).History().substr(0, 8), Inf('A', 1));
  EXPECT_FALSE(w.cmdAwardBonus->Enabled()) << "one press awards once";
  EXPECT_EQ(w.txtRange->Text(), "1");
  EXPECT_EQ(w.ReverseList->ListIndex(), -1);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);

  t.host().AnswerMessage(ui::MsgResult::OK, "Your list has been sent to the printer.");
  w.cmdPrintBonusKids->UserClick();
  ASSERT_EQ(t.host().PrintedDocuments().size(), 1u);
  w.cmdBonusCancel->UserClick();
  EXPECT_FALSE(w.Frame8->Visible());
}

}  // namespace
}  // namespace kvt::test
