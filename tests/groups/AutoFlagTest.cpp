// Automatic flagging: the smart rule at 13, 14 and 15 days, reversed and
// on an empty history; the walk without prompts, with a prompt for each,
// past a member who cannot be found; unflagging.

#include "groups/AutoFlag.h"

#include <gtest/gtest.h>

#include "groups/windows/frmAutoFlag.h"
#include "tests/groups/GroupsWindowFixture.h"

namespace kvt::test {
namespace {

// Checks the age rule first on bare history strings and then through the window that applies it to
// a member list. An entry takes 8 of the 176 characters and slashes fill the rest. With a count of
// 14, the plain rule takes ages up to 14 and the reversed rule takes 14 and above, so day 14
// qualifies under both; an empty history counts as old. The window tests build a school, open the
// window from the list, queue the answers to its messages, click, and compare the flag registers
// on file.
TEST(SmartFlagging, TheNewestEntrysAgeAgainstTheDayCount) {
  const std::string today = DayCodeOf(kToday);
  const auto history = [](int ago) { return ago < 0 ? std::string(176, '/') : Inf('A', ago) + std::string(168, '/'); };
  const struct {
    int ago;  // -1: an empty history
    bool only;
    bool reversed;
  } cases[] = {{13, true, false}, {14, true, true}, {15, false, true}, {-1, false, true}, {0, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(SmartFlagQualifies(history(c.ago), today, 14, false), c.only) << c.ago << " days";
    EXPECT_EQ(SmartFlagQualifies(history(c.ago), today, 14, true), c.reversed) << c.ago << " days, reversed";
  }
}

class AutoFlagTest : public GroupsWindowTest {
 protected:
  void SetUp() override {
    GroupsWindowTest::SetUp();
    TODAY(s());
    // The first line gives the number of flags that follow.
    WriteLines(s().fs, "flag.dat", {" 3", "F-Female Students", "Q-Quiz Team", "W-Withdrawn Students"});
    // The four differ on purpose: Amy and Bob lie on either side of the 14 day limit, Cy carries F
    // but is not listed, and Di already has the flag that the tests add.
    School({{.name = "Adams Amy", .flags = "F?????", .history = {Inf('A', 14)}},
            {.name = "Baker Bob", .flags = "F?????", .history = {Inf('A', 15)}},
            {.name = "Cole Cy", .flags = "FMOXYZ"},
            {.name = "Dunn Di", .flags = "FQ????"}});
    ShowListMembersFor(s(), {.kind = GroupKind::Flag, .item = "F-Female Students"});
    ASSERT_EQ(List().Count(), 3u);  // Cole Cy is off track
  }
  frmAutoFlag& OpenAutoFlag() {
    List().cmdAutoFlag.UserClick();
    frmAutoFlag& w = s().forms->Get<frmAutoFlag>();
    EXPECT_EQ(w.GroupTitle.Caption(), "F-Female Students");
    // Looks for the Q row by its first letter, so the tests do not depend on the order of the
    // list.
    for (int k = 0; k < w.ListFlags.ListCount(); ++k)
      if (w.ListFlags.List(k).starts_with("Q")) w.ListFlags.UserClickItem(k);
    return w;
  }
  Lines Flags() {
    Lines flags;
    // Reads four records from the file, so a test that calls this needs a school of at least four.
    for (std::uint32_t n = 1; n <= 4; ++n) flags.push_back(OnFile(n).FlagRegister());
    return flags;
  }
};

TEST_F(AutoFlagTest, WithoutPromptsEveryMemberIsFlaggedAndTheWindowCloses) {
  frmAutoFlag& w = OpenAutoFlag();
  // The answer has to be queued before the click that brings up the message.
  t.host().AnswerMessage(ui::MsgResult::OK, "Your group has been flagged.");
  w.cmdFlags.UserClick();
  // Q goes into the first free place. Di keeps a single Q, and Cy is untouched because the walk
  // follows the list and not the whole file.
  EXPECT_EQ(Flags(), (Lines{"FQ????", "FQ????", "FMOXYZ", "FQ????"}));
  EXPECT_FALSE(w.Loaded());
  // An answer left over would mean that an expected message never came.
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_F(AutoFlagTest, SmartFlaggingAndItsReversalAtFourteenDays) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "only");
    School({{.name = "Adams Amy", .flags = "F?????", .history = {Inf('A', 13)}},
            {.name = "Baker Bob", .flags = "F?????", .history = {Inf('A', 14)}},
            {.name = "Dunn Di", .flags = "F?????", .history = {Inf('A', 15)}},
            {.name = "Eddy Ed", .flags = "F?????"}});
    // The list still shows the members of the old school until it is rebuilt, and the window walks
    // the list.
    List().Rebuild();
    frmAutoFlag& w = OpenAutoFlag();
    w.optSmartFlagging.UserClick();
    if (reversed) w.chkReverseRule.UserClick();
    EXPECT_EQ(w.Label4.Caption(), reversed ? "NOT" : "ONLY");
    EXPECT_EQ(w.SmartyPants.Caption(), "14");
    t.host().AnswerMessage(ui::MsgResult::OK, "Your group has been flagged.");
    w.cmdFlags.UserClick();
    // Bob, at exactly 14 days, is flagged both ways. Ed has no entry and is flagged only by the
    // reversed rule.
    const Lines expected = reversed ? Lines{"F?????", "FQ????", "FQ????", "FQ????"}
                                    : Lines{"FQ????", "FQ????", "F?????", "F?????"};
    EXPECT_EQ(Flags(), expected);
  }
}

TEST_F(AutoFlagTest, TheDayCountStaysAtOneOrAbove) {
  frmAutoFlag& w = OpenAutoFlag();
  // From 14, thirteen clicks lead to 1 and the last two must change nothing.
  for (int k = 0; k < 15; ++k) w.cmdSubDay.UserClick();
  EXPECT_EQ(w.SmartyPants.Caption(), "1");
  w.cmdAddDay.UserClick();
  EXPECT_EQ(w.SmartyPants.Caption(), "2");
  // The test never chose smart flagging: changing the day count has switched it on.
  EXPECT_TRUE(w.optSmartFlagging.Value());
}

TEST_F(AutoFlagTest, WithFullPromptsSkippingEveryoneFlagsNobody) {
  frmAutoFlag& w = OpenAutoFlag();
  w.optAllPrompts.UserClick();
  w.cmdFlags.UserClick();
  ASSERT_TRUE(w.cmdSkip.Visible());
  EXPECT_EQ(w.Student.Caption(), "Amy, Adams");
  // One Add and two Skips take the walk through its three members. After the last one the window
  // stays open and the stop button becomes the one that closes it.
  w.cmdAdd.UserClick();  // the first one only
  w.cmdSkip.UserClick();
  w.cmdSkip.UserClick();
  EXPECT_EQ(w.cmdStop.Caption(), "Close Window");
  EXPECT_TRUE(w.Label5.Visible());
  EXPECT_EQ(Flags(), (Lines{"FQ????", "F?????", "FMOXYZ", "FQ????"}));
}

TEST_F(AutoFlagTest, AMemberWhoCannotBeFoundIsSkippedNotTheRecordReadLast) {
  // Spoils the cell by which the second member is looked up. His record must stay as it was, and
  // the walk has to go on to its closing message.
  List().gridMembers.SetCell(2, 3, "NOBODY");
  frmAutoFlag& w = OpenAutoFlag();
  t.host().AnswerMessage(ui::MsgResult::OK, "NOBODY could not be found");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your group has been flagged.");
  w.cmdFlags.UserClick();
  EXPECT_EQ(Flags(), (Lines{"FQ????", "F?????", "FMOXYZ", "FQ????"}));
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_F(AutoFlagTest, AFullRegisterIsSaidAndUnflaggingCountsEvenNobody) {
  // All six places are taken, so Q finds no room and the record must stay the same to the byte.
  School({{.name = "Adams Amy", .flags = "FMXYZA"}});
  const std::string before = OnFile(1).Bytes();
  StudentOnFile student = ReadStudent(s(), 1);
  EXPECT_EQ(AddFlagTo(s(), student, 'Q'), FlagAddEnd::RegisterFull);
  EXPECT_EQ(OnFile(1).Bytes(), before);
  EXPECT_EQ(FullRegisterText(OnFile(1).Name()), "The flag register for Adams Amy is full. This flag could not be added.");

  ShowListMembersFor(s(), {.kind = GroupKind::Flag, .item = "F-Female Students"});
  frmAutoFlag& w = OpenAutoFlag();
  ASSERT_TRUE(w.cmdUnFlag.Visible());
  StudentRecord r = OnFile(1);
  // F is taken away on file after the window was opened. The list still shows Amy, but nobody is
  // left to unflag, and the message has to report 0.
  r.SetFlagRegister("?MXYZA");
  s().core.studentFile.Write(1, r.Bytes());
  t.host().AnswerMessage(ui::MsgResult::Yes, "remove all students from this group?");
  t.host().AnswerMessage(ui::MsgResult::OK, "0 Students have been removed from F-Female Students");
  w.cmdUnFlag.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt::test
