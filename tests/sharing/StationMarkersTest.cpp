// The station markers of the shared folder.

#include "sharing/stations/StationMarkers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

// Checks the station markers, small files in the shared folder whose name is the station, whose
// extension tells the kind of marker, and whose line is the host name. The fixture points a test
// state at an empty shared folder and gives it a host name, which PutMarker then writes. The last
// test needs no folder, since HostsLines works on lines in memory.
class StationMarkers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(t.root() / "shared");
    t.s().core.sharing.SetSharedFolder("c:\\shared\\");
    t.s().core.sharing.HostName = "OFFICE-1";
  }
  TestState t;
};

// The files are written with zed first, so taking Amy shows that name order decides and not the
// order of creation. With no marker of the kind, the answer is an empty string.
TEST_F(StationMarkers, EveryReaderTakesTheFirstInNameOrder) {
  t.Write("c:\\shared\\zed.was", "PC-Z\r\n");
  t.Write("c:\\shared\\Amy.was", "PC-A\r\n");
  t.Write("c:\\shared\\bob.was", "PC-B\r\n");
  EXPECT_EQ(FirstMarker(t.s(), MarkerKind::LastPublisher), "Amy.was");
  EXPECT_EQ(MarkerHost(t.s(), "Amy.was"), "PC-A");
  EXPECT_EQ(MarkerStation("Amy.was"), "Amy");
  EXPECT_EQ(FirstMarker(t.s(), MarkerKind::Seat), "");
}

TEST_F(StationMarkers, AMarkerHoldsTheHostAndOnlyAStationNameNamesOne) {
  // A marker is found whatever the case of the station name. A name that is empty or holds a path
  // is refused, so no marker lands outside the shared folder.
  EXPECT_TRUE(PutMarker(t.s(), "FrontDesk", MarkerKind::Seat));
  EXPECT_EQ(t.Lines("c:\\shared\\FrontDesk.pub"), std::vector<std::string>{"OFFICE-1"});
  EXPECT_TRUE(MarkerExists(t.s(), "frontdesk", MarkerKind::Seat));
  EXPECT_FALSE(PutMarker(t.s(), "..\\up", MarkerKind::Seat));
  EXPECT_FALSE(PutMarker(t.s(), "", MarkerKind::Active));
  RemoveMarker(t.s(), "FrontDesk", MarkerKind::Seat);
  RemoveMarker(t.s(), "FrontDesk", MarkerKind::Seat);  // gone already: no fault
  EXPECT_FALSE(MarkerExists(t.s(), "FrontDesk", MarkerKind::Seat));
}

TEST_F(StationMarkers, AListedLinkIsLeftOutAndLogged) {
  std::filesystem::create_directories(t.root() / "elsewhere");
  WriteAll(t.s().fs, "c:\\elsewhere\\x.act", "PC\r\n");
  // The link's target exists and Aaa sorts before Bob, so it is missing from the list only because
  // it is a link.
  std::filesystem::create_symlink(t.root() / "elsewhere" / "x.act", t.root() / "shared" / "Aaa.act");
  t.Write("c:\\shared\\Bob.act", "PC-B\r\n");
  EXPECT_EQ(ListedMarkers(t.s(), MarkerKind::Active), std::vector<std::string>{"Bob.act"});
}

TEST(HostsFile, ThisComputersLineIsReplacedAndTheOthersKeptEvenWhenTheirNameBeginsWithIt) {
  const std::vector<std::string> old = {"OFFICE-1      FrontDesk     09-14-21 08:00:00", "",
                                        "LIBRARY       Lib           09-14-21 09:00:00",
                                        "OFFICE-12     Other         09-14-21 09:30:00",
                                        "office-1      Old           09-13-21 09:30:00",
                                        "A-HOST-NAME-OF-20-CH Lib    09-14-21 09:00:00"};
  // The host is compared whole and without regard to case: "office-1" goes, "OFFICE-12" stays. The
  // blank line is dropped and the new line comes last. The twenty-character host overruns its
  // column, yet its line must survive unchanged.
  const std::vector<std::string> lines = HostsLines(old, "OFFICE-1", "FrontDesk", "09-15-21 10:15:00");
  const std::vector<std::string> kept = {old[2], old[3], old[5], "OFFICE-1      FrontDesk     09-15-21 10:15:00"};
  EXPECT_EQ(lines, kept);
}

}  // namespace
}  // namespace kvt::test
