// Each kind of history entry decoded into the grid's column texts.

#include <gtest/gtest.h>

#include <string>

#include "core/records/HistoryRow.h"
#include "tests/recordscreen/RecordScreenFixture.h"

namespace kvt::test {
namespace {

// Decodes raw history entries and compares each field of the resulting row with the text the grid
// shows. An entry is a six-character key followed by its date code. One table covers the kinds of
// entry, and two tests cover what alters a row from outside it: a site setting and a matching
// time-and-location line. The last test turns grid note keys into file names and back.
struct RowCase {
  std::string entry;
  std::string date, staff, type, detail;
  char code;
  std::string description, points;
};

class HistoryRowTest : public RecordScreenFixture {};

TEST_F(HistoryRowTest, EveryKindDecodesToItsColumns) {
  const std::string d = Ago(2);  // 09-13-21
  // In "DabB1X" the fourth character is the code and the fifth the detail; a small x in sixth
  // place puts the detail in brackets, as "(2) ". An unknown code keeps its type and scores 0,
  // while an unknown kind shows the whole entry as its type and no points.
  const RowCase cases[] = {
      {"DabB1X" + d, "09-13", "smit", "Infraction   ", " 1  ", 'B', "Late to class", "2"},
      {"DabC2x" + d, "09-13", "smit", "Infraction   ", "(2) ", 'C', "Defiance", "3"},
      {"DabZ1X" + d, "09-13", "smit", "Infraction   ", " 1  ", 'Z', "Unknown code in Student Record", "0"},
      {"TabL.-" + d, "09-13", "smit", "Minor", " .  ", 'L', "Loitering", "2"},
      {"Aoba32" + d, "09-13", "!ob!", "Admin. Assgn.", " QX 2", 'a', "After School/Office referral", "5"},
      {"Aoba13" + d, "09-13", "!ob!", "Admin. Assgn.", " QX 3", 'a', "Warning/Office referral", "10"},
      {"Aoba14" + d, "09-13", "!ob!", "Admin. Assgn.", " QX 4", 'a', "Warning/Office referral", "15"},
      {"MabC ." + d, "", "", "", "    ", 'C', "Defiance", ""},
      {"So11.." + d, "09-13", "off ", "Served Cons. ", " .  ", '1', "Warning", ""},
      {"Cab2.." + d, "09-13", "smit", "Contact", " .  ", '2', "Phone call home", ""},
      {"Bo1..3" + d, "09-13", "off ", "Bravo", " .  ", '.', "3 points subracted from total demerits", "-3"},
      {"FRESH-" + d, "09-13", "....", "Admin. Act.", " . ", '.', "Fresh Start", ""},
      {"FORCE3" + d, "09-13", "****", "Admin. Act.", " . ", '.', "Placed on Quorin Level 3", ""},
      {"Ro1001" + d, "09-13", "off ", "Restart", " . ", '.', "Behavior History Restart", ""},
      {"dabB1X" + d, "09-13", "smit", "dabB1X" + d, " 1  ", 'B', "Unknown entry in student record", ""},
  };
  for (const RowCase& c : cases) {
    const HistoryRow row = DecodeHistoryEntry(s(), HistoryEntry(c.entry), {});
    EXPECT_EQ(row.ShortDate(), c.date) << c.entry;
    EXPECT_EQ(row.staff, c.staff) << c.entry;
    EXPECT_EQ(row.type, c.type) << c.entry;
    EXPECT_EQ(row.detail, c.detail) << c.entry;
    EXPECT_EQ(row.code, c.code) << c.entry;
    EXPECT_EQ(row.description, c.description) << c.entry;
    EXPECT_EQ(row.points, c.points) << c.entry;
  }
}

TEST_F(HistoryRowTest, SpecialRequestKMakesASecondDegreeAssignmentWorthOne) {
  // The same entry scores 5 in the table above; the "k" counts although it is not the first
  // letter.
  s().core.kvt.SpecialRequest = "xk";
  EXPECT_EQ(DecodeHistoryEntry(s(), HistoryEntry("Aoba32" + Ago(1)), {}).points, "1");
}

TEST_F(HistoryRowTest, TimeAndLocationLinePrefixesTheDescription) {
  const HistoryEntry e("DabB1X" + Ago(2));
  // The sixth character of a line matches any character of the entry.
  const std::vector<std::string> lines = {"DabA1X" + Ago(2) + "\t1st\tHall", "DabB1?" + Ago(2) + "\t3rd\tGym"};
  // The first line differs in its fourth character, A against B, so the second supplies "3rd" and
  // "Gym".
  const TimeAndLocation tnl = MatchTimeAndLocation(lines, e);
  ASSERT_TRUE(tnl.found);
  EXPECT_EQ(DecodeHistoryEntry(s(), e, tnl).description, "3rd-Gym-Late to class");
  EXPECT_FALSE(MatchTimeAndLocation(lines, HistoryEntry("DabC1X" + Ago(2))).found);
}

TEST(GridNoteKey, OfficeAndStaffKeyCharactersBecomeFileNameLetters) {
  // Windows allows neither "<" nor ":" in a file name, so they become "W" and "~".
  EXPECT_EQ(GridNoteKey("Db<:1XAB"), "DbW~1XAB");
  EXPECT_EQ(GridNoteKey("Da=B1XAB"), "DaYB1XAB");
  EXPECT_EQ(EntryOfGridNoteKey("DbW~1XAB"), "Db<:1XAB");
  EXPECT_EQ(EntryOfGridNoteKey("DaYB1XAB"), "Da=B1XAB");
  // A "W" in the 3rd place that also stands earlier stays a "W".
  EXPECT_EQ(EntryOfGridNoteKey("WaWB1XAB"), "WaWB1XAB");
}

}  // namespace
}  // namespace kvt::test
