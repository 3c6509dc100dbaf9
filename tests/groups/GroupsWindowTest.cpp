// The groups window and the member list driven as a user would: the
// views, the timers they pause, adding flags and staff codes, and the
// member list they open.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/services/PortCalls.h"
#include "core/settings/StaffFile.h"
#include "groups/ConnectGroups.h"
#include "groups/windows/frmFlags.h"
#include "groups/windows/frmListMembers.h"
#include "tests/groups/GroupsWindowFixture.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

// Two pausing views are each left in three ways, six rounds in one window. A way out that forgot
// the timers would leave the network timer stopped for the rest of the session.
TEST_F(GroupsWindowTest, TheTimersRunAgainWhateverWayAPausingViewIsLeft) {
  Share("Publisher");
  frmFlags& w = Open();
  const struct {
    const char* what;
    std::function<void()> leave;
  } ways[] = {
      {"another view", [&] { w.optRoll.UserClick(); }},
      {"the Close button", [&] { w.Command1.UserClick(); }},
      {"the window's close box", [&] { w.UserClose(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    for (ui::OptionButton* view : {&w.optFlags, &w.optThresholds}) {
      // Switched on by hand, so that the check after the click proves this view stopped it and not
      // an earlier round.
      main->NetWorkTimer.SetEnabled(true);
      // Two of the three ways close the window, so the next round may have to open it again.
      if (!w.Loaded()) Open();
      view->SetVisible(true);
      view->UserClick();
      EXPECT_FALSE(NetworkOn());
      way.leave();
      EXPECT_TRUE(NetworkOn());
    }
  }
}

TEST_F(GroupsWindowTest, AFlagAddedOnAnEditorIsPostedOnceAndACancelChangesNothing) {
  Share("Editor");
  frmFlags& w = Open();
  w.optFlags.UserClick();
  // Taken once the flags view is up, because a missing flag.dat is written when the flags are
  // first read and would otherwise look like a change made by the cancelled add.
  const Lines before = t.Lines("flag.dat");
  t.host().AnswerInput("Q", "single character");
  t.host().AnswerInput("Quiz Team", "name for your new group:Q");
  t.host().AnswerMessage(ui::MsgResult::Cancel, "Q-Quiz Team ... Is this correct?");
  w.cmdAddFlag.UserClick();
  EXPECT_EQ(t.Lines("flag.dat"), before);
  EXPECT_FALSE(t.Exists("c:\\share\\OFFICE2.req"));
  EXPECT_TRUE(NetworkOn());

  t.host().AnswerInput("Q", "single character");
  t.host().AnswerInput("Quiz Team", "name for your new group:Q");
  t.host().AnswerMessage(ui::MsgResult::OK, "Is this correct?");
  w.cmdAddFlag.UserClick();
  // Six default lines, the locked line that is now written too, and Q make eight. The cancelled
  // attempt added nothing.
  EXPECT_EQ(t.Lines("flag.dat").front(), " 8");
  EXPECT_EQ(w.ListFlags.Text(), "Q-Quiz Team");
  // One request takes two lines once the tags are off; a second post would make the file longer.
  EXPECT_EQ(WithoutRequestTags(t.Lines("c:\\share\\OFFICE2.req")).size(), 2u);

  // The same letter again is asked about first.
  t.host().AnswerInput("Q", "single character");
  t.host().AnswerInput("Quiz Two", "name");
  t.host().AnswerMessage(ui::MsgResult::No, "already registered");
  w.cmdAddFlag.UserClick();
  EXPECT_EQ(t.Lines("flag.dat").front(), " 8");
  // No answer is left over, so each question prepared for was really asked, the one about the
  // letter in use included.
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_F(GroupsWindowTest, RemovingAFlagAsksAboutItsMembers) {
  frmFlags& w = Open();
  w.optFlags.UserClick();
  EXPECT_FALSE(w.cmdRemove.Visible());
  Choose(w, "?-whole school");
  EXPECT_FALSE(w.cmdRemove.Visible());  // never offered for the whole school
  Choose(w, "F-Female Students");
  ASSERT_TRUE(w.cmdRemove.Visible());
  // Two questions in this order: the first confirms the removal, the second decides whether the
  // members lose the letter. Yes to both is what clears Adams's register below.
  t.host().AnswerMessage(ui::MsgResult::OK, "remove flag F for \"Female Students\"");
  t.host().AnswerMessage(ui::MsgResult::Yes, "remove the members");
  w.cmdRemove.UserClick();
  EXPECT_EQ(OnFile(1).FlagRegister(), "??????");
  EXPECT_EQ(t.Lines("flag.dat").front(), " 6");  // six left, "+-Locked on QX4" among them
  const Lines left = Items(w);
  EXPECT_EQ(std::count(left.begin(), left.end(), "F-Female Students"), 0);
}

TEST_F(GroupsWindowTest, AddStaffRefusesWhatCannotBeAStaffCode) {
  frmFlags& w = Open();
  const struct {
    const char* typed;
    const char* told;
  } refused[] = {
      {"k.m", "k.m contains an illegal character, please use only letters of the alphabet."},
      {"a b", "a b contains an illegal character, please use only letters of the alphabet."},
      {"Jone", "Jone is already in your list of staff codes."},  // listed as "jone*"
      {"smit", "smit is already in your list of staff codes."},
      {"kimber", "A staff code has at most 4 characters: \"kimber\" has 6."},
  };
  // Each refusal must give its own message and leave teacher.dat as it was. Letter case and the
  // trailing * do not make a code new, so "Jone" clashes with the listed "jone*".
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed);
    t.host().AnswerInput(c.typed, "Staff codes may contain only letters");
    t.host().AnswerMessage(ui::MsgResult::OK, c.told);
    w.cmdAddFlag.UserClick();
    EXPECT_EQ(LastMessage(), c.told);
    EXPECT_EQ(t.Lines("teacher.dat"), (Lines{"abjone*", "acsmit", "zzzzzz"}));
  }
  // "Ab" gets the next key of its letter no other member holds.
  t.host().AnswerInput("Ab", "Staff codes");
  w.cmdAddFlag.UserClick();
  // Keys ab and ac are held by jone* and smit, so the new code gets ad. The code itself is put in
  // lower case and padded to four characters, which makes the line "adab  ".
  EXPECT_EQ(t.Lines("teacher.dat"), (Lines{"abjone*", "adab  ", "acsmit", "zzzzzz"}));
  EXPECT_EQ(w.ListFlags.Text(), "ab  ");
  EXPECT_TRUE(NetworkOn() || s().core.sharing.NetUserStatus.empty());
}

TEST_F(GroupsWindowTest, AStaffStationSeesNoAddButtonAndNoMemberList) {
  Share("staff");
  frmFlags& w = Open();
  EXPECT_FALSE(w.cmdAddFlag.Visible());
  Choose(w, "smit");
  t.host().AnswerMessage(ui::MsgResult::OK, "not available on a staff station");
  w.cmdView.UserClick();
  // Existing only looks the window up. Get would build it, as SetUp does with the main window, and
  // so could not show that none was opened.
  EXPECT_EQ(s().forms->Existing(frmListMembers::kName), nullptr);
}

TEST_F(GroupsWindowTest, AssignedItemsAreMarkedInPlace) {
  frmFlags& w = Open();
  w.optAssigned.UserClick();
  const Lines unmarked = Items(w);
  ASSERT_EQ(unmarked.front(), " 1 Stage 1");
  // A click turns the mark over: the leading space becomes + and the rest of the line stays as it
  // was. Clicking the item again further down takes the mark off, and marking one item leaves the
  // others alone.
  Choose(w, " 2 Stage 2");
  Lines marked = unmarked;
  marked[1] = "+2 Stage 2";
  EXPECT_EQ(Items(w), marked);
  w.ListFlags.UserClickItem(0);
  w.ListFlags.UserClickItem(1);
  marked[0] = "+1 Stage 1";
  marked[1] = " 2 Stage 2";
  EXPECT_EQ(Items(w), marked);
}

TEST_F(GroupsWindowTest, ViewWholeSchoolListsTheSchoolWithoutChangingTheFile) {
  // The file has no whole-school line, so the view has to put the entry in its list itself, and
  // flag.dat must come through unchanged.
  WriteLines(s().fs, "flag.dat", {" 1", "F-Female Students"});
  frmFlags& w = Open();
  w.cmdViewWholeSchool.UserClick();
  EXPECT_EQ(t.Lines("flag.dat"), (Lines{" 1", "F-Female Students"}));
  EXPECT_EQ(w.ListFlags.Text(), "?-Whole School");
  EXPECT_FALSE(w.cmdViewWholeSchool.Visible());
  EXPECT_EQ(List().Caption(), "?-Whole School");
  // Cole carries W and is left out, so the three students on file give two rows and a count of "
  // 2".
  EXPECT_EQ(ListedNames(), (Lines{"Adams, Amy", "Baker, Bob"}));
  EXPECT_EQ(List().Label1.Caption(), " 2");
}

TEST_F(GroupsWindowTest, ViewGroupRebuildsAnOpenListAndADoubleClickOpensTheRecord) {
  frmFlags& w = Open();
  Choose(w, "smit");
  w.cmdView.UserClick();
  EXPECT_EQ(List().Caption(), "Roll Group: smit");
  // smit holds key ac, which Adams and Cole share. Cole is withdrawn and appears only once the box
  // for withdrawn students is clicked.
  EXPECT_EQ(ListedNames(), Lines{"Adams, Amy"});
  List().chkWithdrawn.UserClick();
  EXPECT_EQ(ListedNames(), (Lines{"Adams, Amy", "Cole, Cy"}));
  EXPECT_EQ(List().gridMembers.Rows(), 20);

  w.chkShowComplement.UserClick();
  Choose(w, "jone*");
  w.cmdView.UserClick();
  EXPECT_EQ(List().Caption(), "NOT - Roll Group: jone*");
  // Adams and Cole are both outside jone*'s group, yet only Adams is listed: the withdrawn box
  // clicked for the last list does not carry over to the rebuilt one.
  EXPECT_EQ(ListedNames(), Lines{"Adams, Amy"});

  List().gridMembers.UserClickCell(1, 1);
  List().gridMembers.UserDblClickCell(1, 1);
  // The name arrives through the record screen's port, so it is the student's name on file,
  // without the comma shown in the grid.
  EXPECT_EQ(opened, Lines{"Adams Amy"});
}

TEST_F(GroupsWindowTest, TheEthnicViewPutsCodesInUpperCaseAndSaysItStaysHere) {
  StudentRecord r = OnFile(2);
  r.SetEthnicCode("w ");
  // One lower-case code is written straight to the file. Opening the ethnic view must correct the
  // record itself and not only the item shown, which the read of record 2 below proves.
  s().core.studentFile.Write(2, r.Bytes());
  Share("Editor");
  frmFlags& w = Open();
  w.optEthnic.UserClick();
  EXPECT_EQ(Items(w), (Lines{"H ", "W "}));
  EXPECT_EQ(OnFile(2).EthnicCode(), "W ");
  EXPECT_FALSE(w.cmdAddFlag.Visible());
  EXPECT_NE(w.warning.Caption().find("not sent to the Publisher"), std::string::npos);
  Choose(w, "H ");
  ASSERT_TRUE(w.cmdConsolodate.Visible());
  // The chosen group is the one kept and the typed one is merged into it. "w " is typed in lower
  // case and still finds the students under "W ", which then drops out of the list because nobody
  // holds it.
  t.host().AnswerInput("w ", "consolodate into the H  ethnic group.");
  w.cmdConsolodate.UserClick();
  EXPECT_EQ(OnFile(2).EthnicCode(), "H ");
  EXPECT_EQ(Items(w), Lines{"H "});
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

// What the analysis export and the photo windows reach through the port.
TEST_F(GroupsWindowTest, ThePortListsOneFlagGroupAndAddsARowToTheOpenList) {
  // With no list open there is nothing to add to, so the answer is false. The same call succeeds
  // below once a list is showing.
  EXPECT_FALSE(s().ports.groups.isMember(s(), ReadStudent(s(), 2)));  // no member list open
  s().ports.groups.showListMembers(s(), "F-Female Students");
  EXPECT_EQ(List().Caption(), "F-Female Students");
  EXPECT_EQ(ListedNames(), Lines{"Adams, Amy"});
  // The call does more than ask: Baker has M and not F, yet he is added as row 2 of the open list
  // and the count follows.
  EXPECT_TRUE(s().ports.groups.isMember(s(), ReadStudent(s(), 2)));
  EXPECT_EQ(ListedNames(), (Lines{"Adams, Amy", "Baker, Bob"}));
  EXPECT_EQ(List().gridMembers.Cell(2, 0), " 2");
  EXPECT_EQ(List().Label1.Caption(), " 2");
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

TEST_F(GroupsWindowTest, SummariesPrintEachMemberWithAHistoryAndGiveTheBufferBack) {
  School({{.name = "Adams Amy", .flags = "F?????", .roll = "ac", .history = {Inf('A', 1)}},
          {.name = "Baker Bob", .flags = "F?????", .roll = "ac"},
          {.name = "Cole Cy", .flags = "F?????", .roll = "ac", .history = {Inf('B', 1)}}});
  std::vector<std::string> printed;
  bool printerWorks = true;
  // Stands in for the printer. It notes each student handed over, and its result tells the job
  // whether to go on.
  s().ports.analysis.printStudentSummary = [&](ProgramState&, const StudentOnFile& student) {
    printed.push_back(student.record.NameTrimmed());
    return printerWorks;
  };
  s().core.CurrentRecord = OnFile(2);
  s().core.CurrentRecordNo = 2;
  frmFlags& w = Open();
  Choose(w, "smit");
  w.cmdView.UserClick();
  ASSERT_EQ(ListedNames(), (Lines{"Adams, Amy", "Baker, Bob", "Cole, Cy"}));
  // Set again because building the list may have moved the buffer. The job must start on Baker,
  // who gets no summary himself, so that finding him there afterwards shows the buffer was given
  // back.
  s().core.CurrentRecord = OnFile(2);
  s().core.CurrentRecordNo = 2;
  List().cmdSummeries.UserClick();
  EXPECT_EQ(printed, (Lines{"Adams Amy", "Cole Cy"})) << "a student without entries gets no summary";
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(s().core.CurrentRecord.NameTrimmed(), "Baker Bob");
  printed.clear();
  // Now the first summary fails, so Cole is never tried. The buffer must go back to Baker on this
  // early way out as well.
  printerWorks = false;
  List().cmdSummeries.UserClick();
  EXPECT_EQ(printed, Lines{"Adams Amy"}) << "a summary that did not print ends the job";
  EXPECT_EQ(s().core.CurrentRecord.NameTrimmed(), "Baker Bob");
}

}  // namespace
}  // namespace kvt::test
