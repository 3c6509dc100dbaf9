// WeGotDDRS: the students the distributed recovery put back leave the
// file, which is compacted into fixdata.dat for the next start; the
// marker goes, DDRS is off for today, and the program ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/StudentRecord.h"
#include "startup/repairs/DdrsRemoval.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

using test::Marker;
using test::Student;

// Fills a name up to the 28 columns it has in the log: Smith John has 10 characters and gets 18
// blanks. The name must not be longer than 28, because the difference is unsigned and would wrap
// round.
std::string Padded(const std::string& name) { return name + std::string(28 - name.size(), ' '); }

// The padded name runs directly into the word recovered, which is the place RecoveredStudentName
// counts back from.
std::string RecoveredLine(const std::string& name) {
  return "9/14/2021     7:55:00 AM    " + Padded(name) + "recovered in DDRS";
}

// folder is built on t and works in its data folder, so t has to be declared first. ddrs.dat is
// written empty before each test; its presence is what counts, and the removal has to delete it.
class DdrsRemovalTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Write("ddrs.dat", ""); }
  // Gives an empty string when the call returns normally; these tests expect some text, since
  // WeGotDDRS ends the program.
  std::string Run() { return folder.Run([&] { WeGotDDRS(t.s()); }); }
  std::vector<std::string> Fixed() { return test::Names(test::ReadRecords(t, "fixdata.dat")); }

  test::TestState t;
  test::DataFolder folder{t};
};

// The result keeps its trailing blanks. In the last line only 11 characters stand before the word,
// fewer than the 28 needed, so there is no name.
TEST(RecoveredStudentName, TheTwentyEightCharactersBeforeTheWord) {
  EXPECT_EQ(RecoveredStudentName(RecoveredLine("Smith John")), Padded("Smith John"));
  EXPECT_EQ(RecoveredStudentName("9/14/2021 Smith John DDRS off"), std::nullopt);
  EXPECT_EQ(RecoveredStudentName("Smith John recovered in DDRS"), std::nullopt) << "too short to hold a name";
}

TEST_F(DdrsRemovalTest, TheRecoveredStudentsLeaveAndTheRestIsCompactedForTheNextStart) {
  // The marker in the middle must not end the reading, since both Cole Cy records come after it.
  // It is dropped in the compacted file, which gets a single marker at its end.
  folder.Write({Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker(), Student("Cole Cy", "3"),
                Student("Cole Cy", "33"), Marker()});
  // The log names the students in another order than the file, and Nobody Here matches no record.
  // That line still counts: three recovered lines and the end marker make the 4 names of the
  // message.
  t.Write("Log.dat", RecoveredLine("Cole Cy") + "\r\n9/14/2021  a line about something else\r\n" +
                         RecoveredLine("Best Bo") + "\r\n" + RecoveredLine("Nobody Here") + "\r\n");
  const std::string before = t.Read("maindata.dat");
  EXPECT_NE(Run(), "");
  EXPECT_EQ(Fixed(), (std::vector<std::string>{"Abel Ann", "Cole Cy", "zzz zzz"}));
  // The record with ID 3 went and the one with 33 stayed. The expected ID is taken from a built
  // record so that both sides have the same field format.
  EXPECT_EQ(test::ReadRecords(t, "fixdata.dat")[1].StudentID(), test::Student("", "33").StudentID())
      << "the first of two of a name goes";
  EXPECT_EQ(test::ReadRecords(t, "fixdata.dat")[2].Bytes(), EndMarkerRecord().Bytes())
      << "the marker is no copy of the last student";
  EXPECT_EQ(t.Read("maindata.dat"), before) << "the next start takes fixdata.dat over";
  EXPECT_FALSE(t.Exists("ddrs.dat"));
  ASSERT_EQ(folder.told.size(), 1u);
  EXPECT_EQ(folder.told[0], "Last year's students have been removed. 4 names found. Please relaunch KVT");
}

// With no recovered line in the log the count is 0 plus the end marker, which gives the 1 in the
// message.
TEST_F(DdrsRemovalTest, WithoutDdrsLinesTheFileIsStillCompactedAndItsEndMarkerCounted) {
  folder.Write({Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()});
  t.Write("Log.dat", "9/14/2021     7:55:00 AM    Started\r\n");
  EXPECT_NE(Run(), "");
  EXPECT_EQ(Fixed(), (std::vector<std::string>{"Abel Ann", "Best Bo", "zzz zzz"}));
  ASSERT_EQ(folder.told.size(), 1u);
  EXPECT_EQ(folder.told[0], "Last year's students have been removed. 1 names found. Please relaunch KVT");
}

// A name whose first byte sorts after "z" (an accented capital) is a
// student like any other, not a record to drop.
TEST_F(DdrsRemovalTest, AStudentWhoseNameStartsWithAnAccentedLetterStays) {
  // The literal is split after \xC9 because b and e are hex digits too and would otherwise be read
  // as part of the escape.
  folder.Write({Student("\xC9" "bert Eve", "1"), Student("Abel Ann", "2"), Marker()});
  EXPECT_NE(Run(), "");
  EXPECT_EQ(Fixed(), (std::vector<std::string>{"\xC9" "bert Eve", "Abel Ann", "zzz zzz"}));
}

TEST_F(DdrsRemovalTest, OnASharingStationDdrsIsOffForToday) {
  std::filesystem::create_directories(t.root() / "shared");
  // This entry makes the station a sharing one, and the folder it names was created above so that
  // ddrs.off can be written there.
  t.Write("sharing.txt", "\"Publish\",\"c:\\shared\"\r\n");
  folder.Write({Student("Abel Ann", "1"), Marker()});
  EXPECT_NE(Run(), "");
  // The file holds the date it was written for, which limits the switch to that day.
  EXPECT_EQ(t.Lines("c:\\shared\\ddrs.off"), (std::vector<std::string>{"9/15/2021"}));
}

}  // namespace
}  // namespace kvt
