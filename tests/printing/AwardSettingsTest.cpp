// The award-slip maker's kept settings, the All Star walk and where the
// slips of a batch fall on pages and documents.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "printing/awards/AwardSettings.h"
#include "tests/printing/PrintingFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// Checks three calculations on plain values and one file write. Settings go through MakerLines to
// text lines and back through ReadMakerLines, whose result tells a kept file from a foreign or a
// damaged one and holds the defaults in the last two cases. IsAllStar walks a history string from
// the newest entry, and PlaceAwardSlips turns a list of staff codes into a slot and a break for
// each slip. The last test cuts WriteMakerFile short at successive fault points and looks at what
// is left.
TEST(AwardSettings, TextsOfOneOrTwoLinesReadBackAsWritten) {
  const std::vector<std::pair<std::string, std::string>> texts{
      {"Take this slip to the store.\r\n", "KEEP UP THE GOOD WORK.\r\n"},
      {"No break", "Two\r\nlines\r\n"},
      {"", "][tdm demerits"},
      {"First\r\nSecond\r\n", ""},
  };
  for (const auto& [small, large] : texts) {
    AwardSettings a;
    a.smallText = small;
    a.largeText = large;
    a.byRoll = false;
    a.levels = {true, false, true, false, true};
    const MakerRead back = ReadMakerLines(MakerLines(a));
    ASSERT_TRUE(back.kept) << small;
    EXPECT_FALSE(back.damaged);
    EXPECT_EQ(back.settings.smallText, small);
    EXPECT_EQ(back.settings.largeText, large);
    EXPECT_FALSE(back.settings.byRoll);
    EXPECT_EQ(back.settings.levels, a.levels);
  }
  // A file as the window has always written it: the default texts.
  const MakerRead old = ReadMakerLines(
      {"last slip", "Take this slip.", "", "KEEP UP.", "", "True", " 1 ", "0", "0", "1", "0"});
  // A text takes two lines here, so the empty second line yields a closing line break and not a
  // blank line. The level flag " 1 " counts as ticked despite its blanks.
  ASSERT_TRUE(old.kept);
  EXPECT_EQ(old.settings.smallText, "Take this slip.\r\n");
  EXPECT_TRUE(old.settings.byRoll);
  EXPECT_EQ(old.settings.levels, (std::array<bool, 5>{true, false, false, true, false}));
}

TEST(AwardSettings, AnotherFirstLineIsIgnoredAndABrokenFileIsDamaged) {
  struct Row {
    std::vector<std::string> lines;
    bool kept, damaged;
  };
  // A foreign first line is not an error and is neither kept nor damaged. After last slip, a file
  // that ends too early or has the word one in place of a level flag is damaged.
  for (const Row& row : {Row{{"first slip", "x", "y", "True", "1", "1", "1", "1", "1"}, false, false},
                         Row{{"last slip", "x", "y", "True", "1", "1"}, false, true},
                         Row{{"last slip", "x", "y", "True", "1", "one", "1", "1", "1"}, false, true},
                         Row{{"last slip", "", "", "y", "True", "1", "1", "1", "1", "1"}, false, true}}) {
    const MakerRead r = ReadMakerLines(row.lines);
    EXPECT_EQ(r.kept, row.kept) << row.lines.size();
    EXPECT_EQ(r.damaged, row.damaged) << row.lines.size();
    EXPECT_EQ(r.settings.smallText, AwardSettings{}.smallText) << "the defaults stand";
  }
}

TEST(AwardSettings, AllStarsHaveNothingButContactsHarmlessMinorsAndRestartsAboveFreeSpace) {
  const std::string free(176, '/');
  // The newest entries replace the front of the free space, so the history stays 176 characters
  // long, room for 22 entries of eight.
  const auto history = [&](const std::string& newest) { return newest + free.substr(newest.size()); };
  struct Row {
    std::string entries;
    bool ignoreRestarts;
    bool allStar;
  };
  // Minor codes x (0 demerits) and y (1).
  for (const Row& row : {Row{"", false, true}, Row{"Cab1xxAB", false, true}, Row{"CabxxxAB" "TabxxxAC", false, true},
                         Row{"TabyxxAC", false, false}, Row{"TabzxxAC", false, false},
                         Row{"DabA11AC", false, false}, Row{"RabxxxAD" "DabA11AC", false, true},
                         Row{"RabxxxAD" "DabA11AC", true, false}, Row{std::string(176, 'C'), false, false}}) {
    // The fourth character of a T entry is looked up in xy and its demerits at the same index in
    // 01: x costs 0 and passes, y costs 1 and fails, and z, not in the list, fails too. An R entry
    // ends the walk before the older D entry unless restarts are ignored.
    EXPECT_EQ(IsAllStar(history(row.entries), "xy", "01", row.ignoreRestarts), row.allStar) << row.entries;
  }
}

TEST(AwardSettings, FiveSlipsAPageFivePagesADocumentAndGroupsOnNewDocuments) {
  const auto breaks = [](const std::vector<AwardPlacement>& placed) {
    std::string out;
    for (const AwardPlacement& p : placed)
      out += p.before == AwardBreak::NewDocument ? 'D' : p.before == AwardBreak::NewPage ? 'P' : '.';
    return out;
  };
  std::vector<std::string> thirteen(12, "smit");
  thirteen.push_back("trka");
  // Slips 6 and 11 start pages, so slip 13 is third on page three. With the flag true, the change
  // from smit to trka starts a new document instead, at slot 1.
  const std::vector<AwardPlacement> paper = PlaceAwardSlips(thirteen, false);
  EXPECT_EQ(breaks(paper), ".....P....P..");
  EXPECT_EQ(paper[12].slot, 3) << "the next advisor follows on the third page";
  const std::vector<AwardPlacement> time = PlaceAwardSlips(thirteen, true);
  EXPECT_EQ(breaks(time), ".....P....P.D");
  EXPECT_EQ(time[12].slot, 1);

  const std::vector<AwardPlacement> long26 = PlaceAwardSlips(std::vector<std::string>(26, "smit"), false);
  EXPECT_EQ(breaks(long26), ".....P....P....P....P....D");
  EXPECT_EQ(long26[25].slot, 1);
  const std::vector<AwardPlacement> long51 = PlaceAwardSlips(std::vector<std::string>(51, "smit"), true);
  EXPECT_EQ(long51[50].before, AwardBreak::NewDocument);
}

class AwardFileTest : public PrintingTest {};

TEST_F(AwardFileTest, TheFileIsRewrittenWholeOrNotAtAll) {
  AwardSettings next;
  next.smallText = "Free pencil\r\n";
  next.levels = {false, true, true, false, false};
  const std::vector<std::string> old = MakerLines(AwardSettings{});
  WriteMakerFile(t.s(), next);
  EXPECT_EQ(ReadMakerFile(t.s()).settings.smallText, "Free pencil\r\n");
  const std::vector<std::string> done = MakerLines(next);
  for (const bool kill : {true, false}) {
    bool reached = true;
    // n counts up through the fault points until a run reaches none. The old file is put back each
    // time, as the run before may have left the new one.
    for (std::uint64_t n = 1; reached; ++n) {
      WriteLines(s().fs, kMakerFile, old);
      reached = kill ? EndsAtFaultPoint(n, [&] { WriteMakerFile(s(), next); })
                     : FailsAtFaultPoint(n, [&] { WriteMakerFile(s(), next); });
      const std::vector<std::string> now = t.Lines(kMakerFile);
      EXPECT_TRUE(now == old || now == done) << n;
    }
  }
}

}  // namespace
}  // namespace kvt::test
