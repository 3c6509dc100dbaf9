// Log On against the user table: which line a typed name finds, what a
// refused password tells, the role the user's status lowers a choice to,
// the seat and the marker a log-on claims, and what it writes (and, when
// it stops, does not write).

#include <gtest/gtest.h>

#include <filesystem>

#include "sharing/logon/LogOn.h"
#include "core/services/ProgramFiles.h"
#include "sharing/logon/LogOnProfile.h"
#include "sharing/logon/PreLog.h"
#include "sharing/stations/StationRoles.h"
#include "tests/support/UserTableFixture.h"

namespace kvt::test {
namespace {


// The tests drive LogOn against one local share and judge it by three things: the end it returns,
// the messages gathered in st.told, and the files it left or did not leave. GoogleTest builds a
// new fixture for each test, so markers and profiles do not carry over between them.
class LogOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    st.s().fs.MkDir("c:\\share");
    // Ann alone has a password; the other three are waiting for their first. Cy and Di share the
    // code xxxx, while an12 and bb each belong to one line, which the tests of codes depend on.
    Table({UserRow("Ann", "an12", "tulips", "editor"), UserRow("Bob", "bb", "", "subscriber"),
           UserRow("Cy", "xxxx", "", "contributor"), UserRow("Di", "xxxx", "", "publisher")});
  }
  // Signing comes after writing because the seal has to match the rows as they stand. A test that
  // swaps in its own rows through here is therefore refused for the rule it tries, not for a
  // missing or stale seal.
  void Table(const std::vector<std::string>& rows) {
    WriteLines(st.s().fs, std::string(kLocalShare) + kUserTableFile, rows);
    SignUserTable(st.s(), kLocalShare);
  }
  void Put(const std::string& name, const std::string& text) { st.t.Write(std::string(kLocalShare) + name, text + "\r\n"); }
  bool Shared(const std::string& name) { return st.t.Exists(std::string(kLocalShare) + name); }
  // Leaves setAsDefault and newWorkingDirectory as LogOnEntry has them; tests that need either one
  // fill in their own entry.
  LogOnOutcome Log(const std::string& name, const std::string& password, StationRole asked = StationRole::Editor) {
    LogOnEntry entry;
    entry.typedName = name;
    entry.password = password;
    entry.asked = asked;
    return LogOn(st.s(), entry);
  }
  TableStation st{kLocalShare};
};

TEST(LogOnRoles, TheStatusLowersTheRoleAskedFor) {
  using R = StationRole;
  // A status caps the role and does not raise it: a contributor asking for Publisher gets
  // Contributor, but asking for Subscriber stays Subscriber. An editor may still publish, the case
  // of the status does not matter, and an unknown status such as "janitor" falls to Staff.
  const struct {
    const char* status;
    R asked, role;
  } cases[] = {
      {"publisher", R::Publisher, R::Publisher}, {"editor", R::Publisher, R::Publisher},
      {"Editor", R::Contributor, R::Contributor}, {"contributor", R::Publisher, R::Contributor},
      {"contributor", R::Editor, R::Contributor}, {"contributor", R::Subscriber, R::Subscriber},
      {"subscriber", R::Editor, R::Subscriber},  {"subscriber", R::Staff, R::Staff},
      {"staff", R::Publisher, R::Staff},          {"janitor", R::Editor, R::Staff},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoweredRole(c.asked, PrivilegeOfStatus(c.status)), c.role) << c.status << " asking " << RoleDigit(c.asked);
  }
  EXPECT_EQ(RoleOfDigit("3"), R::Contributor);
  EXPECT_EQ(RoleOfDigit("6"), std::nullopt);
  // Staff has no word of its own in the profile, which is why the set-as-default test finds
  // "subscriber" there while NetUserStatus is "Staff".
  EXPECT_EQ(ProfileWord(R::Staff), "subscriber");
}

TEST_F(LogOnTest, ATypedNameWithARefusedCharacterNeverTakesTheTable) {
  const struct {
    const char* typed;
    // A zero character means nothing was refused, so a space is allowed. "a/b?c" holds two refused
    // characters and answers '?', not the '/' typed before it, so the answer is not simply the
    // first one met from the left.
    char refused;
  } cases[] = {{"Ann.Lee", '.'}, {"a/b?c", '?'}, {"x/", '/'}, {"say\"hi\"", '"'}, {"Ann Lee", '\0'}};
  for (const auto& c : cases) EXPECT_EQ(RefusedNameCharacter(c.typed), c.refused) << c.typed;
  EXPECT_EQ(Log("Ann.Lee", "tulips").end, LogOnEnd::Refused);
  EXPECT_TRUE(st.Told("The User ID may not contain the character: ."));
  EXPECT_EQ(Log("", "tulips").end, LogOnEnd::Refused);
  EXPECT_TRUE(Shared(kUserTableFile));
  // One message for the full stop and one for the empty name; the count is exact, so any further
  // text shown would fail it.
  EXPECT_EQ(st.told.size(), 2u) << "no lock was taken, so no wait was shown";
}

TEST_F(LogOnTest, AnEditorLogsOnWithTheRightPasswordAndClaimsItsMarker) {
  EXPECT_EQ(Log("ann", "tulips", StationRole::Publisher).end, LogOnEnd::Done);
  const SharingValues& sh = st.s().core.sharing;
  EXPECT_EQ(sh.NetUserID, "Ann") << "the table's spelling names the files";
  EXPECT_EQ(sh.NetUserStatus, "Publish");
  EXPECT_EQ(st.t.Lines("c:\\share\\Ann.pub"), std::vector<std::string>{"OFFICEPC"});
  EXPECT_EQ(st.t.Lines("sharing.txt"), (std::vector<std::string>{"Publish", "c:\\share"}));
  // The profile takes the status from the table, editor, not the role of Publisher that was asked
  // for and granted.
  EXPECT_EQ(st.t.Lines(ProfilePath(st.s())), std::vector<std::string>{"Ann,editor"});
  EXPECT_TRUE(Shared(kUserTableFile));
  EXPECT_FALSE(Shared(kUserTableHeld));
}

TEST_F(LogOnTest, SetAsDefaultRewritesTheProfileKeepingARemoteStationsLines) {
  st.t.Write(ProfilePath(st.s()), "Bob\r\nstaff\r\nTK42\r\nTeam B\r\n");
  LogOnEntry entry;
  entry.typedName = "an12";
  entry.password = "tulips";
  entry.asked = StationRole::Staff;
  entry.setAsDefault = true;
  EXPECT_EQ(LogOn(st.s(), entry).end, LogOnEnd::Done);
  // Only the first two lines are replaced, and the name is kept as typed, an12, though the table
  // knows the user as Ann.
  EXPECT_EQ(st.t.Lines(ProfilePath(st.s())), (std::vector<std::string>{"an12", "subscriber", "TK42", "Team B"}));
  EXPECT_EQ(st.s().core.sharing.NetUserStatus, "Staff");
}

TEST_F(LogOnTest, ACodeNamesAUserOnlyWhenOneLineHoldsIt) {
  EXPECT_EQ(Log("AN12", "tulips").end, LogOnEnd::Done);
  EXPECT_EQ(st.s().core.sharing.NetUserID, "Ann");
  EXPECT_TRUE(Shared("Ann.act"));
  st.told.clear();
  // The shared code is refused before the password matters: Cy and Di have none set, yet neither
  // is led to the first-password path.
  EXPECT_EQ(Log("xxxx", "anything").end, LogOnEnd::Refused);
  EXPECT_TRUE(st.Told("Several users share that code"));
  EXPECT_FALSE(Shared("Cy.act"));
  EXPECT_FALSE(Shared("Di.pub"));
}

TEST_F(LogOnTest, TheFirstTimePathIsOnlyForTheUserID) {
  st.t.Write(ProfilePath(st.s()), "bob,subscriber\r\n");
  const LogOnOutcome first = Log("BOB", "");
  EXPECT_EQ(first.end, LogOnEnd::SetPassword);
  EXPECT_EQ(first.tableRole, StationRole::Subscriber);
  EXPECT_TRUE(st.Told("You need to set up your password."));
  EXPECT_FALSE(st.t.Exists(ProfilePath(st.s()))) << "made afresh from the table at the log-on";
  EXPECT_FALSE(Shared("Bob.act"));
  EXPECT_FALSE(st.t.Exists("sharing.txt"));
  st.told.clear();
  // The code bb belongs to Bob alone and would find his line, but a first password may be set only
  // by someone who types the user ID itself.
  EXPECT_EQ(Log("bb", "").end, LogOnEnd::Refused);
  EXPECT_TRUE(st.Told("Please enter your user ID (not your code)"));
}

TEST_F(LogOnTest, AWrongPasswordIsRefusedWithTheCapsLockHintWhereItFits) {
  const struct {
    const char* password;
    // The hint fits when the typed text has no small letter: "TULIPS" and also "12345". The last
    // row shows that a trailing space is not trimmed away but makes the password wrong.
    bool hint;
  } cases[] = {{"TULIPS", true}, {"12345", true}, {"tulipx", false}, {"tulips ", false}};
  for (const auto& c : cases) {
    st.told.clear();
    EXPECT_EQ(Log("Ann", c.password).end, LogOnEnd::Refused) << c.password;
    // An ASSERT, since the next line indexes the first message and must not run on an empty list.
    ASSERT_EQ(st.told.size(), 1u);
    EXPECT_EQ(st.told[0], std::string("This password is incorrect. Please try again.") +
                              (c.hint ? " [Perhaps you have CAPS LOCK on.]" : ""));
  }
  EXPECT_FALSE(Shared("Ann.act"));
  EXPECT_FALSE(st.t.Exists(ProfilePath(st.s())));
}

TEST_F(LogOnTest, ADigestOfAnotherFormIsNeverCompared) {
  // The stored field is not in the digest's form, and the password typed is that very text. Equal
  // text must still not log on.
  Table({"Ann,an12,1234567.89,editor"});
  EXPECT_EQ(Log("Ann", "1234567.89").end, LogOnEnd::Refused);
  EXPECT_TRUE(st.Told("Please ask your KVT sharing manager for a new password."));
}

TEST_F(LogOnTest, APasswordSetForOneLogOnMustBeChangedBeforeAnythingIsWritten) {
  // The row is signed with the one-time password in it, so the right password is accepted as far
  // as SetPassword, but no marker, sharing.txt or profile may appear before it is changed.
  Table({"Ann,an12," + EncryptedTemporary("welcome", "editor", kCheapDigest) + ",editor"});
  const LogOnOutcome out = Log("Ann", "welcome");
  EXPECT_EQ(out.end, LogOnEnd::SetPassword);
  EXPECT_FALSE(Shared("Ann.act"));
  EXPECT_FALSE(st.t.Exists("sharing.txt"));
  EXPECT_FALSE(st.t.Exists(ProfilePath(st.s())));
}

TEST_F(LogOnTest, AUserIDThatCannotNameAFileIsRefused) {
  // CON is a device name on Windows, even with an extension, so a marker called CON.act could not
  // be an ordinary file. The password and seal are good, leaving the name as the only ground for
  // refusal.
  Table({UserRow("CON", "c1", "tulips", "editor")});
  EXPECT_EQ(Log("CON", "tulips").end, LogOnEnd::Refused);
  EXPECT_FALSE(Shared("CON.act"));
}

TEST_F(LogOnTest, APublisherWhileAnotherHoldsTheSeatIsDowngradedToEditor) {
  // Zed is not in the user table: the seat counts as taken because of the marker file alone, whose
  // name gives the user and whose line gives the computer.
  Put("Zed.pub", "LIBPC");
  EXPECT_EQ(Log("Ann", "tulips", StationRole::Publisher).end, LogOnEnd::Done);
  EXPECT_EQ(st.s().core.sharing.NetUserStatus, "Edit");
  EXPECT_TRUE(Shared("Ann.act"));
  EXPECT_FALSE(Shared("Ann.pub"));
  EXPECT_TRUE(st.t.Exists("bumper.txt"));
  EXPECT_TRUE(st.Told("Zed is already signed on as the Publisher."));
}

TEST_F(LogOnTest, APublisherSeatOfTheSameUserAtAnotherComputerEndsTheProgram) {
  Put("Ann.pub", "LIBPC");
  const auto ended = EndReason([&] { Log("Ann", "tulips", StationRole::Publisher); });
  ASSERT_TRUE(ended);
  EXPECT_TRUE(st.Told("LIBPC is the computer's HostName."));
  // The other computer's marker must survive. The same user's seat elsewhere ends the program
  // instead of lowering the role to Editor, as another user's seat does.
  EXPECT_EQ(st.t.Lines("c:\\share\\Ann.pub"), std::vector<std::string>{"LIBPC"});
  EXPECT_FALSE(st.t.Exists("sharing.txt"));
}

TEST_F(LogOnTest, SignedOnTwiceNoStopsWithNothingWrittenAndYesTakesTheMarker) {
  Put("Ann.act", "LIBPC");
  st.answers["Are you sure you would like to continue"] = ui::MsgResult::No;
  // Answering No must also give the table back, or the second log-on below could not reach Done.
  EXPECT_EQ(Log("Ann", "tulips").end, LogOnEnd::Stopped);
  EXPECT_TRUE(st.Told("at a computer named: LIBPC."));
  EXPECT_EQ(st.t.Lines("c:\\share\\Ann.act"), std::vector<std::string>{"LIBPC"});
  EXPECT_FALSE(st.t.Exists("sharing.txt"));
  st.answers["Are you sure you would like to continue"] = ui::MsgResult::Yes;
  EXPECT_EQ(Log("Ann", "tulips").end, LogOnEnd::Done);
  EXPECT_EQ(st.t.Lines("c:\\share\\Ann.act"), std::vector<std::string>{"OFFICEPC"});
}

TEST_F(LogOnTest, ANonPublisherWithRequestsWaitingIsWarnedNotToRepeatThem) {
  Put("Ann.req", "Request");
  // The message's "Zed" can come only from this file's name, so it is shown with a capital
  // although the file has none.
  Put("zed.was", "LIBPC");
  EXPECT_EQ(Log("Ann", "tulips", StationRole::Subscriber).end, LogOnEnd::Done);
  EXPECT_EQ(st.s().core.sharing.NetUserStatus, "Subscribe");
  EXPECT_TRUE(st.Told("Zed is still not signed on as publisher."));
  EXPECT_FALSE(Shared("Ann.pub"));
}

TEST_F(LogOnTest, ANewWorkingDirectoryRestartsThroughTheLauncherWithAToken) {
  st.t.Write("myID.txt", "Front\r\n");
  LogOnEntry entry;
  entry.typedName = "Ann";
  entry.password = "tulips";
  entry.asked = StationRole::Contributor;
  entry.newWorkingDirectory = true;
  // LogOn does not return here: it ends the program after leaving behind what the restarted one
  // needs, so the checks below look at files and at the shell's record.
  EXPECT_EQ(EndReason([&] { LogOn(st.s(), entry); }), "new working directory");
  const std::string base = st.s().BasePath();
  EXPECT_TRUE(st.t.Exists(base + "FreshWorking"));
  EXPECT_EQ(st.t.Lines(base + "sharing.txt"), (std::vector<std::string>{"Contribute", "c:\\share"}));
  EXPECT_EQ(st.t.Lines(base + "myId.txt"), std::vector<std::string>{"Front"});
  const std::vector<std::string> preLog = st.t.Lines(base + kPreLogFile);
  // Guards the index below. The third line is the role's digit, and "3" reads back as Contributor,
  // the role asked for.
  ASSERT_EQ(preLog.size(), 3u);
  EXPECT_EQ(preLog[2], "3");
  const auto& started = static_cast<RecordingShell&>(*st.s().shell).started;
  ASSERT_EQ(started.size(), 1u);
  EXPECT_TRUE(started[0][0].ends_with(std::string(kLauncherProgramFile)));
}

}  // namespace
}  // namespace kvt::test
