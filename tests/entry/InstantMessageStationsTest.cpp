// Two users at two stations over one shared folder: what amy sends, also
// while bob's station is taking the file, reaches bob once and in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/lines/InstantMessages.h"
#include "sharing/messages/SendMessage.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

void MessagesWhileTheSenderAppends(const SharedFolder& folder) {
  Station amy("AMYPC"), bob("BOBPC");
  amy.s().core.sharing.SetSharedFolder(folder.front);
  amy.s().core.sharing.NetUserID = "amy";
  bob.s().core.sharing.SetSharedFolder(folder.back);
  bob.s().core.sharing.NetUserID = "bob";
  std::string conversation;
  int sentWhileShown = 0;
  bob.s().ports.sharing.showInstantMessage = [&](ProgramState&, const std::string& who, const std::string& text) {
    EXPECT_EQ(who, "amy");
    // amy sends again while bob's window takes the claimed file.
    if (sentWhileShown++ == 0) {
      EXPECT_EQ(SendInstantMessage(amy.s(), "bob", "and one more"), MessageSent::Sent);
    }
    conversation += text;
    return true;
  };
  ASSERT_EQ(SendInstantMessage(amy.s(), "bob", "hello"), MessageSent::Sent);
  ASSERT_EQ(SendInstantMessage(amy.s(), "bob", "are you there?"), MessageSent::Sent);
  // bob's listing of the share may lag by the mount's cache (about a
  // second): he looks again until the late line came, as his next checks would.
  EXPECT_TRUE(Eventually([&] {
    CheckMyMessages(bob.s());
    return conversation.find("and one more") != std::string::npos;
  }));
  CheckMyMessages(bob.s());
  EXPECT_EQ(conversation, "amy: hello\r\namy: are you there?\r\namy: and one more\r\n");
  EXPECT_TRUE(amy.told.empty()) << amy.told.front();
  EXPECT_TRUE(bob.told.empty());
}

TEST(InstantMessageStations, OverALocalFolder) { MessagesWhileTheSenderAppends(SharedFolder::Local()); }

TEST(InstantMessageStations, OverTheNetworkShare) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  MessagesWhileTheSenderAppends(SharedFolder::OnShare(folder));
}

}  // namespace
}  // namespace kvt::test
