// The member list's changes driven as a user would: adding by list kind
// with the requests each posts (after the write only), removing on plain
// flag lists, Auto Fill by role, the threshold question on closing, and
// the hidden delete by role.

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "groups/MemberChanges.h"
#include "tests/groups/GroupsWindowFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {
namespace {

// Drives the member list window through its buttons, keys and questions, then reads back the
// student records, the names listed and the requests sent to other stations. Typically a test sets
// the station's role with Share, opens a list with ListOf, queues the answers and clicks. Flag
// changes are looked up in the request file through Requests, while roll, advisor and ethnic
// changes arrive at a port whose calls are kept in bio. SetFlags prepares a record directly, past
// the window, so it sends nothing itself.
class MemberChangesTest : public GroupsWindowTest {
 protected:
  void SetUp() override {
    GroupsWindowTest::SetUp();
    // Writes each call down as letter and value, for example r=ac, so that a test can compare the
    // calls and their order.
    s().ports.sharing.postBioChange = [this](ProgramState&, const std::string& letter, std::string& value) {
      bio.push_back(letter + "=" + value);
    };
  }
  // Opens the list for the choice and returns its window, so a test can call it again to move to
  // another list or to reopen the same one.
  frmListMembers& ListOf(GroupChoice choice) {
    ShowListMembersFor(s(), choice);
    return List();
  }
  // Gives the payloads of one kind of request in file order. Lines of another kind are passed
  // over, and a request file that doesn't exist yet gives an empty result.
  Lines Requests(const std::string& kind) {
    Lines out;
    for (const std::string& line : WithoutRequestTags(t.LinesIfAny("c:\\share\\OFFICE2.req"))) {
      if (line.rfind(kind + ",", 0) != 0) continue;
      std::string payload = line.substr(line.find(",no,") + 4);
      if (payload.size() >= 2 && payload.front() == '"') payload = payload.substr(1, payload.size() - 2);
      out.push_back(payload);
    }
    return out;
  }
  // The window asks for another name after each one added, so the cancel queued second is what
  // ends the loop. The shift argument passes the keys held during the click.
  void Add(frmListMembers& list, const std::string& typed, int shift = 0) {
    t.host().AnswerInput(typed, "Student's name");
    t.host().CancelInput("Student's name");
    list.Command1.UserClick(shift);
  }
  // Reads the whole record first and writes it back with new flags, so name, roll and advisor stay
  // as they were.
  void SetFlags(std::uint32_t n, const std::string& flags) {
    StudentRecord r = OnFile(n);
    r.SetFlagRegister(flags);
    s().core.studentFile.Write(n, r.Bytes());
  }
  // Fills a name with blanks to 28 characters. It must not be longer than that, since the
  // subtraction is unsigned and would wrap round.
  std::string Padded(const std::string& name) { return name + std::string(28 - name.size(), ' '); }

  Lines bio;
};

TEST_F(MemberChangesTest, AddingByListKindWritesTheRecordThenSendsItsRequest) {
  Share("Editor");
  const struct {
    const char* what;
    GroupChoice choice;
    // Picks the field that this kind of list changes, so one loop can check flag, roll, advisor
    // and ethnic lists alike.
    std::function<std::string(const StudentRecord&)> field;
    std::string after;
    Lines flagRequests;
    Lines bioCalls;
  } cases[] = {
      {"a flag", {.kind = GroupKind::Flag, .item = "Q-Quiz Team"}, [](const StudentRecord& r) { return r.FlagRegister(); },
       "MQ????", {">[S2]MQ????"}, {}},
      {"a roll", {.kind = GroupKind::Roll, .item = "smit"}, [](const StudentRecord& r) { return r.RollKey(); }, "ac", {},
       {"r=ac"}},
      {"an advisor", {.kind = GroupKind::Advisor, .item = "jone*"}, [](const StudentRecord& r) { return r.AdvisorKey(); },
       "ab", {}, {"a=ab"}},
      {"an ethnic code", {.kind = GroupKind::Ethnic, .item = "W "}, [](const StudentRecord& r) { return r.EthnicCode(); },
       "W ", {}, {"e=W "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorded calls and the request file outlive a round, so both are cleared or the next
    // case would see the requests of the last one.
    bio.clear();
    std::filesystem::remove(t.root() / "share" / "OFFICE2.req");
    School({{.name = "Adams Amy", .flags = "F?????", .roll = "ac"}, {.name = "Baker Bob", .flags = "M?????", .roll = "ab"}});
    frmListMembers& list = ListOf(c.choice);
    ASSERT_TRUE(list.Command1.Visible());
    Add(list, "Bob Baker");
    EXPECT_EQ(c.field(OnFile(2)), c.after);
    EXPECT_EQ(Requests("FLG"), c.flagRequests);
    EXPECT_EQ(bio, c.bioCalls);
    EXPECT_TRUE(list.Command1.Enabled());
    // After the add, the grid's current row is the new member's and the Remove button bears his
    // first name, although the name was typed first name first.
    EXPECT_EQ(list.gridMembers.Cell(list.gridMembers.Row(), 1), "Baker, Bob");
    EXPECT_EQ(list.cmdRemove.Caption(), "Bob");
  }
}

TEST_F(MemberChangesTest, AWithdrawnStudentClearedSendsTwoRequestsAndAMemberNone) {
  Share("Editor");
  frmListMembers& list = ListOf({.kind = GroupKind::Flag, .item = "F-Female Students"});
  // Without this Yes the withdrawn mark would stand in the way of the add, so the question must be
  // answered before the name goes in.
  t.host().AnswerMessage(ui::MsgResult::Yes, "is marked: WITHDRAWN.  Shall we change that now?");
  Add(list, "Cy Cole");
  EXPECT_EQ(OnFile(3).FlagRegister(), "F?????");
  // The first request carries the flags with the W cleared, the second those with the F added, in
  // the order in which the record changed.
  EXPECT_EQ(Requests("FLG"), (Lines{">[S3]??????", ">[S3]F?????"}));
  // A member already: nothing written, nothing sent.
  const std::string before = OnFile(1).Bytes();
  Add(list, "Amy Adams");
  EXPECT_EQ(OnFile(1).Bytes(), before);
  EXPECT_EQ(Requests("FLG").size(), 2u);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

// Both roles write the flag to the local record and send no request. The counter ends at 1 over
// the two rounds, so the notice belongs to Subscribe alone.
TEST_F(MemberChangesTest, AFlagAddedWhereNoRequestMayGoStaysHereAfterThePrivilegesNotice) {
  int warned = 0;
  s().ports.sharing.warnPrivileges = [&warned](ProgramState&) { ++warned; };
  for (const char* status : {"Publish", "Subscribe"}) {
    SCOPED_TRACE(status);
    Share(status);
    SetFlags(2, "M?????");
    Add(ListOf({.kind = GroupKind::Flag, .item = "Q-Quiz Team"}), "Bob Baker");
    EXPECT_EQ(OnFile(2).FlagRegister(), "MQ????");
    EXPECT_EQ(Requests("FLG"), Lines{});
  }
  EXPECT_EQ(warned, 1) << "only the Subscriber is told";
}

TEST_F(MemberChangesTest, AnAddThatCannotBeWrittenChangesNothingAndSendsNothing) {
  Share("Editor");
  frmListMembers& list = ListOf({.kind = GroupKind::Flag, .item = "Q-Quiz Team"});
  t.host().AnswerMessage(ui::MsgResult::OK, "The student was not added.");
  // Makes the first fault point reached during the add fail. The record must then be unchanged and
  // no request sent, or other stations would take over a change that this one does not have.
  EXPECT_TRUE(FailsAtFaultPoint(1, [&] { Add(list, "Bob Baker"); }));
  EXPECT_EQ(OnFile(2).FlagRegister(), "M?????");
  EXPECT_EQ(Requests("FLG"), Lines{});
}

// Both answers come from the choice alone, so no window is needed. The kind by itself does not
// settle them: a flag list, its complement and the whole school are all of kind Flag and differ in
// item or complement.
TEST(MemberChangeButtons, RemovingIsOfferedOnlyOnPlainFlagLists) {
  const struct {
    const char* what;
    GroupChoice choice;
    bool add;
    bool remove;
  } cases[] = {
      {"a flag", {.kind = GroupKind::Flag, .item = "F-Female Students"}, true, true},
      {"a flag's complement", {.kind = GroupKind::Flag, .item = "F-Female Students", .complement = true}, true, false},
      {"the whole school", {.kind = GroupKind::Flag, .item = "?-whole school"}, false, false},
      {"a threshold list", {.kind = GroupKind::Sampled, .item = "QX3 Threshold"}, false, false},
      {"a roll", {.kind = GroupKind::Roll, .item = "smit"}, true, false},
      {"an ethnic code", {.kind = GroupKind::Ethnic, .item = "H "}, true, false},
      {"a grade", {.kind = GroupKind::Grade, .item = " 7th"}, false, false},
      {"the slip maker's list", {.kind = GroupKind::ExportList}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OffersAdd(c.choice), c.add) << c.what;
    EXPECT_EQ(OffersRemove(c.choice), c.remove) << c.what;
  }
}

TEST_F(MemberChangesTest, RemoveTakesTheSelectedMemberAndRemoveAllAlsoTheUnshown) {
  SetFlags(2, "MF????");
  // Cy holds the F but is withdrawn, so he is in the group without being listed. Remove All must
  // reach him too.
  SetFlags(3, "WF????");
  frmListMembers& list = ListOf({.kind = GroupKind::Flag, .item = "F-Female Students"});
  EXPECT_EQ(ListedNames(), (Lines{"Adams, Amy", "Baker, Bob"}));
  EXPECT_EQ(list.cmdRemove.Caption(), "Amy");
  list.gridMembers.UserClickCell(2, 1);
  EXPECT_EQ(list.cmdRemove.Caption(), "Bob") << "the clicked member's first name";
  // Two members are listed, so row 3 is empty. The button goes off there and comes back when a
  // member's row is clicked again.
  list.gridMembers.UserClickCell(3, 1);
  EXPECT_FALSE(list.cmdRemove.Enabled()) << "an empty row names nobody";
  list.gridMembers.UserClickCell(2, 1);
  ASSERT_TRUE(list.cmdRemove.Enabled());
  list.cmdRemove.UserClick();
  EXPECT_EQ(OnFile(2).FlagRegister(), "M?????");
  EXPECT_EQ(ListedNames(), Lines{"Adams, Amy"});
  // The question counts the members shown, 1 after Bob's removal, even though two records lose
  // their F.
  t.host().AnswerMessage(ui::MsgResult::OK, "Remove all 1 members of group \"F-Female Students\" ... Is this correct?");
  list.cmdRemoveAll.UserClick();
  EXPECT_EQ(OnFile(1).FlagRegister(), "??????");
  EXPECT_EQ(OnFile(3).FlagRegister(), "W?????") << "the withdrawn holder not shown";
  EXPECT_EQ(ListedNames(), Lines{});

  ListOf({.kind = GroupKind::Flag, .item = "M-Male Students", .complement = true});
  EXPECT_FALSE(List().cmdRemove.Visible());
  EXPECT_FALSE(List().cmdRemoveAll.Visible());
}

// Smit's key is ac and jone's is ab. All three students begin with jone as advisor, and just Amy
// and Bob are on jone's roll.
TEST_F(MemberChangesTest, AutoFillOnlyOnAnAdvisorListOfAPublishStationOrALoneOne) {
  School({{.name = "Adams Amy", .roll = "ab", .advisor = "ab"},
          {.name = "Baker Bob", .roll = "ab", .advisor = "ab"},
          {.name = "Cole Cy", .roll = "ac", .advisor = "ab"}});
  Share("Subscribe");
  frmListMembers& list = ListOf({.kind = GroupKind::Advisor, .item = "smit"});
  t.host().CancelInput("Student's name");  // the plain add loop
  // For a Subscribe station Shift makes no difference: the click asks for a name, the cancel ends
  // it, and no record changes.
  list.Command1.UserClick(ui::kShiftMask);
  EXPECT_EQ(list.Command1.Caption(), "Add Members");
  EXPECT_EQ(OnFile(1).AdvisorKey(), "ab");

  Share("Publish");
  t.host().AnswerInput("jone", "Fill this advisor's group with all the members of which roll?");
  // Fills smit's advisor group from jone's roll. Amy and Bob, on roll ab, get advisor ac, while
  // Cy, on roll ac, keeps his. The button's caption changes to Auto Fill, and no request file is
  // made.
  list.Command1.UserClick(ui::kShiftMask);
  EXPECT_EQ(list.Command1.Caption(), "Auto Fill");
  EXPECT_EQ(OnFile(1).AdvisorKey(), "ac");
  EXPECT_EQ(OnFile(2).AdvisorKey(), "ac");
  EXPECT_EQ(OnFile(3).AdvisorKey(), "ab");
  EXPECT_EQ(ListedNames(), (Lines{"Adams, Amy", "Baker, Bob"}));
  EXPECT_FALSE(t.Exists("c:\\share\\OFFICE2.req"));

  // On a roll list Shift adds one by one.
  frmListMembers& roll = ListOf({.kind = GroupKind::Roll, .item = "smit"});
  t.host().CancelInput("Student's name");
  roll.Command1.UserClick(ui::kShiftMask);
  // Zero shows that the cancelled name prompt was really asked, so Shift did not start a fill on
  // the roll list.
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_F(MemberChangesTest, ClosingAThresholdListWithYesClearsItsMarks) {
  const struct {
    const char* list;
    std::string flags;
    std::string after;
  } cases[] = {
      {"QX3 Threshold", "F]????", "F]*???"},
      {"Returning to QX1", "F|*[]?", "F?????"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    SetFlags(1, c.flags);
    frmListMembers& list = ListOf({.kind = GroupKind::Sampled, .item = c.list});
    ASSERT_EQ(ListedNames(), Lines{"Adams, Amy"});
    t.host().AnswerMessage(ui::MsgResult::Yes, "Would you like to clear your list at this time?");
    list.Command4.UserClick();
    EXPECT_FALSE(list.Loaded());
    EXPECT_EQ(OnFile(1).FlagRegister(), c.after);
    // Opens the same list again from the records, which shows that the change was stored and not
    // just dropped from the old window's grid.
    ListOf({.kind = GroupKind::Sampled, .item = c.list});
    EXPECT_EQ(ListedNames(), Lines{}) << "once cleared, off the list";
    List().Unload();  // an empty list asks nothing
    EXPECT_EQ(t.host().PendingAnswers(), 0u);
  }
}

TEST_F(MemberChangesTest, EscClosesTheListAsCloseDoesButShiftEscIsNoHiddenDelete) {
  SetFlags(1, "MF????");
  frmListMembers& list = ListOf({.kind = GroupKind::Flag, .item = "F-Female Students"});
  // Shift together with the Close button starts the hidden delete, so this key chord is tried to
  // show that it neither deletes nor closes.
  list.UserKey(*ui::ParseKeyChord("Shift+Esc"));
  EXPECT_TRUE(list.Loaded()) << "only a plain Esc closes";
  list.UserType("{ESC}");
  EXPECT_FALSE(list.Loaded());
  EXPECT_EQ(OnFile(1).NameTrimmed(), "Adams Amy");
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_F(MemberChangesTest, TheHiddenDeleteOnlyWhereTheStationKnowsEveryStudent) {
  // Puts a marker record behind the three students.
  s().core.studentFile.Write(4, Marker().Bytes());
  SetFlags(2, "MF????");
  Share("Editor");
  frmListMembers& list = ListOf({.kind = GroupKind::Flag, .item = "F-Female Students"});
  t.host().AnswerMessage(ui::MsgResult::OK, "log back on as a 'Publisher'");
  // An Editor station gets the message to log back on instead of the delete. The window stays
  // open, the record is still there and no exceptions file is written.
  list.Command4.UserClick(ui::kAltMask);
  EXPECT_TRUE(list.Loaded());
  EXPECT_EQ(OnFile(1).NameTrimmed(), "Adams Amy");
  EXPECT_FALSE(t.Exists("exceptions.tmp"));

  Share("Publish");
  // A Publish station is asked first. No leaves the window open, and the Yes that follows deletes
  // the listed members and closes it.
  t.host().AnswerMessage(ui::MsgResult::No, "hidden routine");
  list.Command4.UserClick(ui::kShiftMask);
  EXPECT_TRUE(list.Loaded());
  t.host().AnswerMessage(ui::MsgResult::Yes, "hidden routine");
  list.Command4.UserClick(ui::kShiftMask);
  EXPECT_FALSE(list.Loaded());
  // Each deleted student leaves one line of date, ID and name, the ID filled to 10 characters and
  // the name to 28.
  EXPECT_EQ(t.Lines("exceptions.tmp"),
            (Lines{s().core.dj + ",S1        ," + Padded("Adams Amy"), s().core.dj + ",S2        ," + Padded("Baker Bob")}));
  EXPECT_EQ(s().core.StudentCount, 1u);
  // Amy and Bob were records 1 and 2. Cole moves up from 3 to 1, the count drops to 1, and the
  // places left over bear the name zzz zzz, so record numbers noted before the delete no longer
  // fit.
  EXPECT_EQ(OnFile(1).NameTrimmed(), "Cole Cy");
  EXPECT_EQ(OnFile(2).NameTrimmed(), "zzz zzz");
  EXPECT_EQ(OnFile(3).NameTrimmed(), "zzz zzz");
  bool logged = false;
  // The log can hold other lines as well, so one match anywhere is enough, and a match once found
  // is kept.
  for (const std::string& line : t.LinesIfAny(MasterLogPath(s()))) logged = logged || line.find("Deleted 2 student") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(MemberChangesTest, AutoFlagOpensOnlyForAListWithMembers) {
  frmListMembers& list = ListOf({.kind = GroupKind::Flag, .item = "Q-Quiz Team"});
  t.host().AnswerMessage(ui::MsgResult::OK, "There are no students in this group");
  list.cmdAutoFlag.UserClick();
  // Looks for a form that already exists, which shows that the click on an empty group stopped at
  // the message without making the Auto Flag window.
  EXPECT_EQ(s().forms->Existing("frmAutoFlag"), nullptr);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt::test
