// The time-and-location lists the entry window reads, and the switch that
// turns the feature on and off for every station of the folder.

#include "entry/lines/TimesAndLocations.h"

#include <gtest/gtest.h>

#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

class TimesAndLocationsTest : public ::testing::Test {
 protected:
  // The folder has to exist before a test writes a list into it.
  void SetUp() override {
    t.s().fs.MkDir("TnLkvt21");
  }
  TestState t;
};

// The feature is on exactly while the list has its .txt name. Switching off only renames it to
// .tmp, so the lines survive and switching on brings them back.
TEST_F(TimesAndLocationsTest, TheSwitchRenamesTheTimesListBothWays) {
  WriteLines(t.s().fs, "TnLkvt21\\TnL-Times.txt", {"--", "8:00"});
  EXPECT_TRUE(TimesAndLocationsOn(t.s()));
  SwitchTimesFile(t.s(), false);
  EXPECT_FALSE(TimesAndLocationsOn(t.s()));
  EXPECT_EQ(t.Lines("TnLkvt21\\TnL-Times.tmp"), (std::vector<std::string>{"--", "8:00"}));
  SwitchTimesFile(t.s(), true);
  EXPECT_EQ(TimeItems(t.s()), (std::vector<std::string>{"--", "8:00"}));
  EXPECT_FALSE(t.Exists("TnLkvt21\\TnL-Times.tmp"));
}

TEST_F(TimesAndLocationsTest, AMissingLocationListStartsWithItsPlaceholder) {
  // Reading a missing list also creates it, with the placeholder as its only line.
  EXPECT_EQ(LocationItems(t.s()), std::vector<std::string>{"--"});
  WriteLines(t.s().fs, "TnLkvt21\\TnL-Locations.txt", {"--", "Gym", "Hall"});
  EXPECT_EQ(LocationItems(t.s()), (std::vector<std::string>{"--", "Gym", "Hall"}));
}

TEST_F(TimesAndLocationsTest, ThePlaceholderListIsWrittenWholeOrNotAtAll) {
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    // With the file still there, the call would only read it and there would be no write to cut.
    if (t.Exists("TnLkvt21\\TnL-Locations.txt")) t.s().fs.Kill("TnLkvt21\\TnL-Locations.txt");
    reached = EndsAtFaultPoint(n, [&] { LocationItems(t.s()); });
    // A cut may leave no file, but one that exists must hold the whole placeholder line.
    if (t.Exists("TnLkvt21\\TnL-Locations.txt")) {
      EXPECT_EQ(t.Lines("TnLkvt21\\TnL-Locations.txt"), std::vector<std::string>{"--"}) << "point " << n;
    }
  }
}

}  // namespace
}  // namespace kvt::test
