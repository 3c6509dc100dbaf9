// Instant messages for this station's user: the recipient matched as
// text, never as a pattern; the sender as the file names it; the file
// claimed by a rename before it is read and kept until the message window
// took it.

#include "entry/lines/InstantMessages.h"

#include <gtest/gtest.h>

#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

class InstantMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.s().fs.MkDir("c:\\share");
    t.s().core.sharing.SetSharedFolder("c:\\share\\");
  }
  void Waiting(const std::string& name, const std::string& text) { t.Write("c:\\share\\" + name, text); }
  TestState t;
};

TEST_F(InstantMessagesTest, OnlyAFileNamedForThisUserIsTaken) {
  struct Row {
    const char* user;
    const char* file;
    const char* sender;  // nullptr: not for this user
  };
  const Row rows[] = {{"amy", "amy.bob.txt", "bob"},    {"amy", "AMY.Bob Smith.txt", "Bob Smith"},
                      {"amy", "amyx.bob.txt", nullptr}, {"a*", "amy.bob.txt", nullptr},
                      {"a?y", "amy.bob.txt", nullptr},  {"[a]my", "amy.bob.txt", nullptr},
                      {"..\\amy", "amy.bob.txt", nullptr}, {"amy", "amy..txt", nullptr},
                      {"amy", "amy.bob.req", nullptr}};
  for (const Row& row : rows) {
    for (const std::string& n : t.s().fs.List("c:\\share\\*.*")) t.s().fs.Kill("c:\\share\\" + n);
    Waiting(row.file, "hello");
    t.s().core.sharing.NetUserID = row.user;
    const std::optional<InstantMessage> m = WaitingMessage(t.s());
    ASSERT_EQ(m.has_value(), row.sender != nullptr) << row.user << " " << row.file;
    if (!m) continue;
    EXPECT_EQ(m->sender, row.sender);
    EXPECT_EQ(m->text, "hello");
  }
}

TEST_F(InstantMessagesTest, TheClaimedFileGoesOnlyOnceTheWindowTookTheMessage) {
  t.s().core.sharing.NetUserID = "amy";
  Waiting("amy.bob.txt", "first");
  CheckMyMessages(t.s());
  EXPECT_FALSE(t.Exists("c:\\share\\amy.bob.txt"));
  EXPECT_EQ(t.Read("c:\\share\\amy.bob.rcv"), "first") << "no window to take it: the message must wait";
  std::vector<std::string> shown;
  t.s().ports.sharing.showInstantMessage = [&](ProgramState&, const std::string& from, const std::string& text) {
    shown.push_back(from + ":" + text);
    return true;
  };
  Waiting("amy.cal.txt", "second");
  CheckMyMessages(t.s());
  EXPECT_EQ(shown, std::vector<std::string>{"bob:first"});
  EXPECT_FALSE(t.Exists("c:\\share\\amy.bob.rcv"));
  EXPECT_TRUE(t.Exists("c:\\share\\amy.cal.txt")) << "one message a call";
}

// The sender appends while the receiver reads: the late line starts a new
// file and comes with the next check, once.
TEST_F(InstantMessagesTest, ALineTheSenderAppendsAfterTheClaimIsNeitherLostNorShownTwice) {
  t.s().core.sharing.NetUserID = "amy";
  std::vector<std::string> shown;
  t.s().ports.sharing.showInstantMessage = [&](ProgramState& s, const std::string&, const std::string& text) {
    if (shown.empty()) AppendLine(s.fs, "c:\\share\\amy.bob.txt", "bob: late");
    shown.push_back(text);
    return true;
  };
  Waiting("amy.bob.txt", "bob: early\r\n");
  CheckMyMessages(t.s());
  CheckMyMessages(t.s());
  CheckMyMessages(t.s());
  EXPECT_EQ(shown, (std::vector<std::string>{"bob: early\r\n", "bob: late\r\n"}));
  EXPECT_TRUE(t.s().fs.List("c:\\share\\amy.*").empty());
}

}  // namespace
}  // namespace kvt::test
