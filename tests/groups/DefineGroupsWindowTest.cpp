// The custom group window driven as a user would: rules made from the
// sources, saved, sampled with the timers re-armed, and a defined group
// listed from the groups window with every record keeping its own mark,
// whether the member list was open already or not.

#include <gtest/gtest.h>

#include "groups/CustomGroups.h"
#include "groups/windows/frmDefineGroups.h"
#include "tests/groups/GroupsWindowFixture.h"

namespace kvt::test {
namespace {

class DefineGroupsWindowTest : public GroupsWindowTest {
 protected:
  frmDefineGroups& Define() {
    frmDefineGroups& w = s().forms->Get<frmDefineGroups>();
    w.Show();  // modeless here: the groups window's button shows it modal
    return w;
  }
  void Pick(ui::ListBox& list, const std::string& item) {
    for (int k = 0; k < list.ListCount(); ++k)
      if (list.List(k) == item) return list.UserClickItem(k);
    ADD_FAILURE() << item << " is not listed";
  }
  std::string Marks() {
    std::string marks;
    for (std::uint32_t n = 1; n <= 3; ++n) marks += OnFile(n).ChangeMark();
    return marks;
  }
  void MarkRecords() {
    for (std::uint32_t n = 1; n <= 3; ++n) {
      StudentRecord r = OnFile(n);
      r.SetChangeMark("XWE"[n - 1]);
      s().core.studentFile.Write(n, r.Bytes());
    }
  }
};

TEST_F(DefineGroupsWindowTest, RulesAreMadeSavedUnderAPlainNameAndSampled) {
  Share("Publisher");
  frmDefineGroups& w = Define();
  EXPECT_EQ(w.Frame1.Caption(), "Saved Custom Defined Groups:");
  w.optRoll.UserClick();
  Pick(w.ListFlags, "smit");
  EXPECT_FALSE(w.cmdLimitGroup.Enabled()) << "no add rule yet";
  w.cmdAddGroup.UserClick();
  w.optRoll.UserClick();
  Pick(w.ListFlags, "smit");
  w.cmdExcludeGroup.UserClick();
  w.optRoll.UserClick();
  Pick(w.ListFlags, "jone*");
  w.cmdAddGroup.UserClick();
  ASSERT_EQ(w.GroupRules.ListCount(), 3);
  EXPECT_EQ(w.GroupRules.List(0), "add all roll: smit");
  // The exclude moved first finds nobody in the group yet.
  w.GroupRules.UserClickItem(1);
  ASSERT_TRUE(w.cmdMoveUp.Visible());
  w.cmdMoveUp.UserClick();
  EXPECT_EQ(w.GroupRules.List(0), "exclude all roll: smit");
  EXPECT_EQ(w.GroupRules.ListIndex(), 0);

  t.host().AnswerInput("a/b", "Enter a Name for your Definition");
  t.host().AnswerMessage(ui::MsgResult::OK, "/ is not a permitted in the definition name. Please try again.");
  t.host().AnswerInput("Jone first", "Enter a Name for your Definition");
  w.cmdSaveDefinition.UserClick();
  EXPECT_EQ(t.Lines("Jone first.cdg"),
            (Lines{"exclude all roll: smit", "add all roll: smit", "add all roll: jone*"}));
  EXPECT_FALSE(t.Exists("a"));

  main->NetWorkTimer.SetEnabled(true);
  w.cmdSampleGroup.UserClick();
  EXPECT_EQ(w.NumberInGroup.Caption(), "3");
  ASSERT_EQ(w.GroupSample.ListCount(), 3);
  EXPECT_EQ(RTrim(w.GroupSample.List(2)), "Cole Cy") << "the sample tests withdrawn students too";
  EXPECT_TRUE(NetworkOn()) << "sampling re-arms the timers";
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

// The groups window pads one-digit grades to sort them; a rule names the
// grade's own text, and a list of the rules just saved bears their name.
TEST_F(DefineGroupsWindowTest, AGradeRuleNamesTheGradeAndTheSavedGroupItsName) {
  frmDefineGroups& w = Define();
  w.optGrade.UserClick();
  EXPECT_EQ(w.ListFlags.List(0), "10th");
  Pick(w.ListFlags, "7th");
  w.cmdAddGroup.UserClick();
  ASSERT_EQ(w.GroupRules.ListCount(), 1);
  EXPECT_EQ(w.GroupRules.List(0), "add all grade: 7th");
  t.host().AnswerInput("Sevens", "Enter a Name for your Definition");
  w.cmdSaveDefinition.UserClick();
  EXPECT_EQ(t.Lines("Sevens.cdg"), Lines{"add all grade: 7th"});
  w.cmdViewDefinedGroup.UserClick();
  EXPECT_EQ(List().Caption(), "Sevens");
  EXPECT_EQ(ListedNames(), (Lines{"Adams, Amy", "Baker, Bob"}));
}

TEST_F(DefineGroupsWindowTest, ADefinitionIsReadBackAndDeletedAfterAQuestion) {
  SaveDefinition(s(), "Smit", {"add all roll: smit"});
  frmDefineGroups& w = Define();
  Pick(w.ListFlags, "Smit");
  EXPECT_EQ(w.GroupRules.ListCount(), 1);
  ASSERT_TRUE(w.cmdDeleteDefinition.Visible());
  t.host().AnswerMessage(ui::MsgResult::No, "Are you sure you want to delete this defined group?");
  w.cmdDeleteDefinition.UserClick();
  EXPECT_TRUE(t.Exists("Smit.cdg"));
  t.host().AnswerMessage(ui::MsgResult::Yes, "Are you sure you want to delete this defined group?");
  w.cmdDeleteDefinition.UserClick();
  EXPECT_FALSE(t.Exists("Smit.cdg"));
  EXPECT_EQ(w.ListFlags.ListCount(), 0);
  EXPECT_EQ(w.GroupRules.ListCount(), 0);
}

TEST_F(DefineGroupsWindowTest, ADefinedGroupIsListedAndEveryRecordKeepsItsMark) {
  MarkRecords();
  SaveDefinition(s(), "Smit", {"add all roll: smit"});
  frmFlags& groups = Open();
  for (const bool listOpen : {false, true}) {
    SCOPED_TRACE(listOpen ? "the member list open already" : "no member list yet");
    groups.optDefinedGroups.UserClick();
    Choose(groups, "Smit");
    groups.cmdView.UserClick();
    EXPECT_EQ(List().Caption(), "Smit");
    EXPECT_EQ(ListedNames(), Lines{"Adams, Amy"}) << "the withdrawn member is left out";
    EXPECT_EQ(Marks(), "XWE");
    EXPECT_FALSE(t.Exists("macBytes.txt"));
  }
  // Viewed from the definition window that Define a New Group shows, which closes.
  List().Unload();
  bool driven = false;
  t.host().OnModal(frmDefineGroups::kName, [&](ui::Form& form) {
    auto& w = static_cast<frmDefineGroups&>(form);
    Pick(w.ListFlags, "Smit");
    w.cmdViewDefinedGroup.UserClick();
    driven = true;
  });
  ASSERT_TRUE(groups.cmdDefineGroup.Visible());
  groups.cmdDefineGroup.UserClick();
  EXPECT_TRUE(driven);
  EXPECT_EQ(ListedNames(), Lines{"Adams, Amy"});
  EXPECT_EQ(Marks(), "XWE");

  t.host().AnswerMessage(ui::MsgResult::OK, "We are not able to find: Gone.cdg");
  groups.ListFlags.AddItem("Gone");
  Choose(groups, "Gone");
  groups.cmdView.UserClick();
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt::test
