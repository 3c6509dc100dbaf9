/*
 * Sends instant messages between users of a shared folder and checks the files, the notices and
 * the window that result. The fixture makes the folder and signs in as amy, and a message to bob
 * is appended to bob.amy.txt there. The first two tests call SendInstantMessage directly, for good
 * sends and for refused ones. The last goes through the window, which ConnectSharing must hook up
 * before showInstantMessage can be called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sharing/ConnectSharing.h"
#include "sharing/messages/SendMessage.h"
#include "sharing/windows/kvtMessage.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

class SendMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.s().fs.MkDir("c:\\share");
    t.s().core.sharing.SetSharedFolder("c:\\share\\");
    t.s().core.sharing.NetUserID = "amy";
  }
  test::TestState t;
};

TEST_F(SendMessageTest, EachSendAddsALineToTheAddresseesFileFromThisUser) {
  EXPECT_EQ(SendInstantMessage(t.s(), "bob", "lunch?"), MessageSent::Sent);
  EXPECT_EQ(SendInstantMessage(t.s(), "bob", "two\r\nlines"), MessageSent::Sent);
  EXPECT_EQ(SendInstantMessage(t.s(), "bob", ""), MessageSent::Sent);
  // Every send ends with CRLF, and the sender's name stands once per message, not once per line:
  // "two\r\nlines" gets a single "amy: ". An empty message still adds its line.
  EXPECT_EQ(t.Read("c:\\share\\bob.amy.txt"), "amy: lunch?\r\namy: two\r\nlines\r\namy: \r\n");
}

// Both names become parts of a file name, so a backslash, a dot or an empty name is refused before
// anything is written. The last case has good names but a folder that was never made, and so ends
// in WriteFailed.
TEST_F(SendMessageTest, NamesThatCouldLeadTheWriteElsewhereAreRefusedAndTold) {
  const struct {
    std::string to, from, sharing;
    MessageSent outcome;
  } cases[] = {
      {"..\\..\\kvt\\site", "amy", "c:\\share\\", MessageSent::BadAddressee},
      {"bob.x", "amy", "c:\\share\\", MessageSent::BadAddressee},
      {"", "amy", "c:\\share\\", MessageSent::BadAddressee},
      {"bob", "a\\b", "c:\\share\\", MessageSent::BadSender},
      {"bob", "", "c:\\share\\", MessageSent::BadSender},
      {"bob", "amy", "", MessageSent::NotShared},
      {"bob", "amy", "c:\\gone\\", MessageSent::WriteFailed},
  };
  for (const auto& c : cases) {
    t.s().core.sharing.NetUserID = c.from;
    t.s().core.sharing.SetSharedFolder(c.sharing);
    t.host().AnswerMessage(ui::MsgResult::OK);
    EXPECT_EQ(SendInstantMessage(t.s(), c.to, "hi"), c.outcome) << c.to << " " << c.from;
    // The queued OK must have been used up, which shows that the user was told of this failure.
    EXPECT_EQ(t.host().PendingAnswers(), 0u) << c.to << " " << c.from << ": told";
  }
  EXPECT_TRUE(t.s().fs.List("c:\\share\\*.*").empty());
}

TEST_F(SendMessageTest, TheWindowShowsWhatArrivesAndWhatIsSentAndKeepsAMessageThatDidNotGo) {
  t.AttachScreen();
  ConnectSharing(t.s());
  ASSERT_TRUE(t.s().ports.sharing.showInstantMessage(t.s(), "bob", "bob: hello\r\n"));
  auto& w = t.s().forms->Get<kvtMessage>();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.WhoTo.Caption(), "bob");
  w.MsgOut.SetText("hi bob");
  w.cmdSend.UserClick();
  // The sent line joins the received text, and the input box is emptied only once the message has
  // gone.
  EXPECT_EQ(w.msgIn.Text(), "bob: hello\r\namy: hi bob\r\n");
  EXPECT_EQ(w.MsgOut.Text(), "");
  EXPECT_EQ(t.Read("c:\\share\\bob.amy.txt"), "amy: hi bob\r\n");
  // A second message from another user readdresses the open window.
  ASSERT_TRUE(t.s().ports.sharing.showInstantMessage(t.s(), "cal", "cal: there?\r\n"));
  EXPECT_EQ(w.WhoTo.Caption(), "cal");
  EXPECT_EQ(w.msgIn.Text(), "bob: hello\r\namy: hi bob\r\ncal: there?\r\n");
  // The shared folder now points to a place that does not exist, so the send fails. The typed text
  // must stay for another try, and the conversation must not show it as sent.
  t.s().core.sharing.SetSharedFolder("c:\\gone\\");
  w.MsgOut.SetText("lost?");
  t.host().AnswerMessage(ui::MsgResult::OK, "c:\\gone");
  w.cmdSend.UserClick();
  EXPECT_EQ(w.MsgOut.Text(), "lost?");
  EXPECT_EQ(w.msgIn.Text(), "bob: hello\r\namy: hi bob\r\ncal: there?\r\n");
}

}  // namespace
}  // namespace kvt
