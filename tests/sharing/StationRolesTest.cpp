// The station's role from its status word or its sharing.txt word, and the
// sharing settings the station holds.

#include "sharing/stations/StationRoles.h"

#include <gtest/gtest.h>

#include "sharing/stations/SharingConfig.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

// Checks how a station's role is worked out, first from plain words and then from the files in its
// data folder. RoleOfStatus and SimpleNetworkingRole are tried on tables of words.
// LoadSharingPaths then reads sharing.txt into the sharing settings, from which StationRoleOf and
// SharingModeOf give their answers. The last tests cover the names a station goes by: its host,
// its placeholder user ID and its seat.
TEST(StationRoles, AStatusNamesItsRoleByItsFirstThreeLetters) {
  const std::vector<std::pair<std::string, std::optional<StationRole>>> cases = {
      {"publish", StationRole::Publisher}, {"Publisher", StationRole::Publisher}, {"Pub", StationRole::Publisher},
      {"Edit", StationRole::Editor},       {"editor", StationRole::Editor},       {"CONTRIBUTE", StationRole::Contributor},
      {"subscribe", StationRole::Subscriber}, {"Staff", StationRole::Staff},
      {"", std::nullopt}, {"network on", std::nullopt}, {"Network Down", std::nullopt}, {"xxx", std::nullopt},
      {"pu", std::nullopt},
  };
  for (const auto& [status, role] : cases) EXPECT_EQ(RoleOfStatus(status), role) << status;
  EXPECT_EQ(WordsOf(StationRole::Staff).captionWord, "Subscriber");
  EXPECT_EQ(WordsOf(StationRole::Contributor).privilege, 3);
}

// Here "pub" may stand anywhere and in either case, as in "RePUBlish", and every other word falls
// back to Subscriber. So "Edit" is a Subscriber here, though as a status it names an Editor.
TEST(StationRoles, ASimpleNetworkingWordIsPublisherOnlyWhenItHoldsPub) {
  const std::vector<std::pair<std::string, StationRole>> cases = {
      {"Publish", StationRole::Publisher},     {"publish", StationRole::Publisher},
      {"RePUBlish", StationRole::Publisher},   {"subscribe", StationRole::Subscriber},
      {"Staff", StationRole::Subscriber},      {"Edit", StationRole::Subscriber},
      {"", StationRole::Subscriber},
  };
  for (const auto& [word, role] : cases) EXPECT_EQ(SimpleNetworkingRole(word), role) << word;
}

TEST(SharingConfig, BothFormsOfSharingTxtGiveOneRoleAndOneSharingPath) {
  // One form has word and folder on one line with a comma, the other has them on two lines and no
  // closing backslash. Both must give the same SharedFolder.
  for (const std::string bytes : {"Publish,c:\\shared\\\r\n", "Publish\r\nc:\\shared\r\n"}) {
    TestState t;
    t.Write("sharing.txt", bytes);
    EXPECT_TRUE(LoadSharingPaths(t.s(), "and deleted by sub SharingHouseWork"));
    EXPECT_EQ(t.s().core.sharing.SharedFolder(), "c:\\shared\\");
    EXPECT_EQ(t.Read("sharing.txt"), bytes) << "the file stays as its writer left it";
    EXPECT_EQ(StationRoleOf(t.s()), StationRole::Publisher);
    EXPECT_EQ(SharingModeOf(t.s()), SharingMode::Simple);
  }
  TestState t;
  t.Write("sharing.txt", "Publish\r\nc:\\shared\r\n");
  LoadSharingPaths(t.s(), "");
  // SharedPath keeps the folder as written, without the backslash that SharedFolder adds.
  EXPECT_EQ(t.s().core.sharing.SharedPath, "c:\\shared");
}

TEST(SharingConfig, NoFileOrAnEmptyWordMeansTheStationDoesNotShare) {
  TestState t;
  // An old folder is set first, so the test shows that a missing sharing.txt clears it rather than
  // leaving it in force.
  t.s().core.sharing.SetSharedFolder("c:\\old\\");
  EXPECT_FALSE(LoadSharingPaths(t.s(), ""));
  EXPECT_EQ(t.s().core.sharing.SharedFolder(), "");
  EXPECT_EQ(SharingModeOf(t.s()), SharingMode::NotSharing);
  EXPECT_EQ(StationRoleOf(t.s()), std::nullopt);
  t.Write("sharing.txt", ",c:\\shared\r\n");
  EXPECT_FALSE(LoadSharingPaths(t.s(), "and deleted by sub SharingHouseWork"));
  EXPECT_FALSE(t.Exists("sharing.txt"));
}

TEST(SharingConfig, AHostNameAlreadySetStaysAndAStationWithoutAnIdHoldsUnderItsOwnComputer) {
  TestState t;
  // The file names another host, but the name already held in the settings wins.
  t.Write("hostName.txt", "OTHER-PC\r\n");
  t.s().core.sharing.HostName = "OFFICE-1";
  EXPECT_EQ(GetHostName(t.s()), "OFFICE-1");
  EXPECT_EQ(PlaceholderUserID(t.s()), "HLD-OFFICE-1");
  TestState other;
  other.s().core.sharing.HostName = "OFFICE-2";
  EXPECT_NE(PlaceholderUserID(t.s()), PlaceholderUserID(other.s()));
}

TEST(SharingConfig, TheSeatIsMyIdsFirstFieldOrXXX) {
  TestState t;
  EXPECT_EQ(SeatName(t.s()), "XXX");
  t.Write("myID.txt", "FrontDesk,whatever\r\n");
  EXPECT_EQ(SeatName(t.s()), "FrontDesk");
  // A first field that is a path is no seat name and gives XXX, just as a missing file does.
  t.Write("myID.txt", "..\\evil\r\n");
  EXPECT_EQ(SeatName(t.s()), "XXX");
}

}  // namespace
}  // namespace kvt::test
