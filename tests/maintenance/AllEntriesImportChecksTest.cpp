// The import's decisions before any record is touched: the earliest date
// it takes, and the note file a line of the file may rename.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/calendar/SchoolYear.h"
#include "maintenance/allentries/ImportChecks.h"
#include "maintenance/allentries/ImportFile.h"
#include "platform/text/ByteText.h"
#include "tests/support/TestState.h"
#include "tests/recordscreen/SmallSchoolSite.h"

namespace kvt::test {
namespace {

using namespace kvt::maintenance;

// The day count decides, not the date text: with a start of 8-8-21, 7-19-21 lies 20 days before it
// and may still move the start, while 7-18-21 at 21 days is refused. Zero or a negative count, on
// or after the start, clips without asking.
TEST(ClipDateDecision, ByDaysBeforeTheStart) {
  struct Case {
    const char* answer;
    // Positive before the start, negative after it. It is empty when the answer gave no date; the
    // answer's text then tells an empty one (Quit) from an unreadable one (NotADate).
    std::optional<long> daysBefore;
    ClipAnswer want;
  };
  const Case cases[] = {
      {"", std::nullopt, ClipAnswer::Quit},         {"soon", std::nullopt, ClipAnswer::NotADate},
      {"7-1-21", 38, ClipAnswer::TooEarly},         {"7-18-21", 21, ClipAnswer::TooEarly},
      {"7-19-21", 20, ClipAnswer::AskToMoveStart},  {"8-7-21", 1, ClipAnswer::AskToMoveStart},
      {"8-8-21", 0, ClipAnswer::Clip},              {"9-1-21", -24, ClipAnswer::Clip},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideClipDate(c.answer, c.daysBefore), c.want) << c.answer;
}

class ImportedNoteTest : public ::testing::Test {
 protected:
  TestState t;
  ProgramState& s() { return t.s(); }
  // Ends in a backslash so that a student ID can follow directly.
  std::string Root(const std::string& year) { return "Notes" + AsciiUpper(year) + "\\"; }
};

TEST_F(ImportedNoteTest, OnlyTheEntrysOwnNoteOfThatStudentIsTakenFromTheFile) {
  const std::string entry = "DabB1XBM";
  const std::string now = Root(YearFolderName(s())), last = Root(LastYearFolderName(s()));
  const std::string own = now + "1001\\" + entry + ".txt";
  struct Case {
    std::string path;
    // fromFile: the line's own path was accepted. lastYear: that path lies in last year's folder.
    bool fromFile, lastYear;
  };
  const Case cases[] = {
      {own, true, false},
      {AsciiLower(own), true, false},
      {last + "1001\\" + entry + ".txt", true, true},
      // Hostile or stray paths: rebuilt from the ID and the key.
      {now + "1002\\" + entry + ".txt", false, false},
      {now + "1001\\..\\1002\\" + entry + ".txt", false, false},
      {"c:\\windows\\system32\\" + entry + ".txt", false, false},
      {now + "1001\\DabB1XBA.txt", false, false},
      {now + "1001\\" + entry + ".nxt", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    // The ID is passed with trailing blanks, yet the expected folder is "1001", so the padding
    // must not reach the path.
    const auto note = NoteOfImportedEntry(s(), "1001  ", entry, c.path);
    ASSERT_TRUE(note) << c.path;
    EXPECT_EQ(note->fromFile, c.fromFile) << c.path;
    EXPECT_EQ(note->lastYear, c.lastYear) << c.path;
    // A refused path still yields a note, under this year's folder. For an accepted one the
    // spelling is left unchecked.
    if (!c.fromFile) {
      EXPECT_EQ(note->path, own) << c.path;
    }
  }
}

TEST_F(ImportedNoteTest, AnIdThatCannotStandInAPathGivesNoNote) {
  EXPECT_FALSE(NoteOfImportedEntry(s(), "..\\..\\x", "DabB1XBM", ""));
  EXPECT_FALSE(NoteOfImportedEntry(s(), "", "DabB1XBM", ""));
}

// The export writes a direct assignment's consequence as ".".
TEST(StoredEntryInPlace, ADirectAssignmentGetsItsConsequenceBackFromItsNoteOrItsDescription) {
  TestState t;
  UseSmallSchoolSite(t.s());
  struct Case {
    const char* entry;
    const char* description;
    const char* notePath;
    const char* want;
  };
  // Only the fifth character may change, and only where it is "." in a direct assignment. A note
  // path matching the rest of the key, in whatever case, wins over the description: aoba72ab gives
  // 7 although After School alone gives 3. The text before the slash must be a consequence name as
  // a whole, so "8:05-Gym-Warning" leaves the ".".
  const Case cases[] = {
      {"Aoba.2AB", "After School/Office referral", "", "Aoba32AB"},
      {"Aoba.2AB", "8:05-Gym-Warning/Office referral", "", "Aoba.2AB"},
      {"Aoba.2AB", "Warning/Office referral", "", "Aoba12AB"},
      {"Aoba.2AB", "After School/Office referral", "NotesKVT21\\1001\\aoba72ab.txt", "Aoba72AB"},
      // A note of another entry tells nothing.
      {"Aoba.2AB", "After School/Office referral", "NotesKVT21\\1001\\Aobb72AB.txt", "Aoba32AB"},
      {"Aoba.2AB", "Office referral", "", "Aoba.2AB"},
      {"Aoba32AB", "Warning/Office referral", "", "Aoba32AB"},
      {"DabB.XAB", "After School/Office referral", "", "DabB.XAB"},
  };
  // Built after the site is set up, and shared by all cases.
  const ConsequenceNames names(t.s());
  for (const Case& c : cases) {
    ImportLine line;
    line.entry = c.entry;
    line.description = c.description;
    line.notePath = c.notePath;
    // A separate string, because the call rewrites it in place.
    std::string entry(c.entry);
    StoredEntryInPlace(names, line, entry);
    EXPECT_EQ(entry, c.want) << c.description << " " << c.notePath;
  }
}

// BM becomes CD; the folder, the key's first six characters and the extension stay.
TEST(NoteDayCode, TheTwoCharactersBeforeTheExtensionChange) {
  EXPECT_EQ(NotePathWithDayCode("NotesKVT21\\1001\\DabB1XBM.txt", "CD"), "NotesKVT21\\1001\\DabB1XCD.txt");
}

}  // namespace
}  // namespace kvt::test
