// The consequence stages as section 3 and the kvt.dat mask lines hold
// them, and the rows moved by Insert and Delete with every box.

#include "siteeditor/stages/StageRows.h"

#include <gtest/gtest.h>

#include "core/settings/KvtFile.h"
#include "core/settings/SettingsDefaults.h"
#include "core/settings/SiteFile.h"
#include "siteeditor/rewrite/SiteSections.h"

namespace kvt::test {
namespace {

// Checks the conversion between a table of consequence stages and the text lines that store it,
// with no page or window involved. Rows become section lines, are put into a set of default site
// lines and come back through the site reader, so writer and reader are tested against one
// another. The check boxes travel apart from the titles, as strings of stage digits that turn into
// bit masks. StageTable counts its rows from 0, while stage digits, mask bits and the reader's
// ConsequenceTable count stages from 1.
SiteTables StagesReadBack(const std::vector<std::string>& section) {
  const auto lines = WithSitePart(DefaultSiteLines("716"), SitePart::Consequences, section);
  EXPECT_TRUE(lines.has_value());
  SiteTables t;
  t.ConsequenceTable = {};
  EXPECT_EQ(ReadSiteLines(*lines, false, t).outcome, SiteOutcome::Loaded);
  return t;
}

StageRow Stage(std::string title, std::string slip, bool same = false) {
  StageRow r;
  r.title = std::move(title);
  r.slip = std::move(slip);
  r.same = same;
  return r;
}

TEST(StageRows, EachRowIsWrittenSoThatTheReaderGivesItBack) {
  const std::string long40(40, 'x');
  struct Case {
    StageRow row;
    const char* line;
    const char* title;
    const char* slip;
  };
  // Only the first colon parts title from slip, so a later one stays in the slip text. Same writes
  // the title alone; without it equal texts are both written, as in Lunch:Lunch.
  const Case cases[] = {
      {Stage("Detention", "Report to room 4"), "Detention:Report to room 4", "Detention", "Report to room 4"},
      {Stage("Detention", "Detention", true), "Detention", "Detention", "Detention"},
      {Stage("Lunch", "Lunch", false), "Lunch:Lunch", "Lunch", "Lunch"},
      {Stage("ISS", "Go to: room 2"), "ISS:Go to: room 2", "ISS", "Go to: room 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    StageTable t;
    t[0] = c.row;
    const std::vector<std::string> lines = StageSectionLines(t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "free");
    EXPECT_EQ(lines[1], c.line);
    const SiteTables read = StagesReadBack(lines);
    EXPECT_EQ(read.ConsequenceTable[1][0], c.title);
    EXPECT_EQ(read.ConsequenceTable[1][1], c.slip);
    // The Same box is not stored: it comes back ticked whenever title and slip are equal, so the
    // Lunch row, written with it off, returns with it on.
    EXPECT_EQ(StagesFromSettings(read, {}, "")[0].same, std::string(c.title) == c.slip);
  }
  // Each part is cut as the reader cuts it, so what is saved is what comes back.
  StageTable t;
  // Two texts of 40 letters are cut to 35 separately, which makes a line of 35 + 1 + 35 = 71
  // characters.
  t[0] = Stage(long40, long40);
  // t[1] has no title, so this row closes up behind the first and is read back as stage 2.
  t[2] = Stage("Third", "", false);
  const std::vector<std::string> lines = StageSectionLines(t);
  ASSERT_EQ(lines.size(), 3u) << "a row without a title is left out";
  EXPECT_EQ(lines[1], std::string(35, 'x') + ":" + std::string(35, 'x'));
  EXPECT_EQ(StagesReadBack(lines).ConsequenceTable[2][0], "Third");
}

TEST(StageRows, MaskLinesNameTheTitledRowsWhoseBoxIsChecked) {
  StageTable t;
  for (int i = 0; i < kStageRowCount; ++i) t[static_cast<std::size_t>(i)].title = "Stage " + std::to_string(i + 1);
  EXPECT_EQ(ActiveStagesLine(t), "none");
  EXPECT_EQ(AutoReportLine(t), "no mask");
  EXPECT_EQ(CreditLine(t), "no mask");
  EXPECT_EQ(StageDigitBits(ActiveStagesLine(t)), 0);
  t[0].active = t[2].active = t[6].active = true;
  t[1].autoReport = true;
  t[3].credit = t[4].credit = true;
  t[5].active = true;
  t[5].title = "";  // an empty row never counts
  EXPECT_EQ(ActiveStagesLine(t), "137");
  EXPECT_EQ(AutoReportLine(t), "2");
  EXPECT_EQ(CreditLine(t), "45");
  // Stage n sets bit n and bit 0 stays clear: 137 gives 2 + 8 + 128 = 138, which still fits the
  // 8-bit mask below.
  EXPECT_EQ(StageDigitBits(ActiveStagesLine(t)), (1 << 1) | (1 << 3) | (1 << 7));
  KvtSettings kvt;
  kvt.DefaultConsequenceMask = static_cast<std::uint8_t>(StageDigitBits("137"));
  kvt.AutoReportMask = StageDigitBits("2");
  kvt.CreditMask = StageDigitBits("45");
  SiteTables site;
  for (int n = 1; n <= kStageRowCount; ++n) site.ConsequenceTable[static_cast<std::size_t>(n)] = {"S", "S"};
  const StageTable shown = StagesFromSettings(site, kvt, "25");
  EXPECT_TRUE(shown[0].active && shown[2].active && shown[6].active && !shown[1].active);
  EXPECT_TRUE(shown[1].autoReport && shown[3].credit && shown[4].credit);
  EXPECT_TRUE(shown[1].once && shown[4].once && !shown[0].once);
}

TEST(StageRows, InsertAndDeleteMoveTheOnceOnlyMarkWithItsStage) {
  StageTable t;
  t[0] = Stage("Warning", "Warning", true);
  t[1] = Stage("Detention", "Room 4");
  t[1].once = t[1].credit = true;
  t[2] = Stage("Saturday", "Saturday", true);
  ASSERT_TRUE(InsertStage(t, 1));
  EXPECT_EQ(t[1].title, "");
  // An inserted row starts active, unlike a default StageRow, whose boxes are all off.
  EXPECT_TRUE(t[1].active);
  EXPECT_FALSE(t[1].once);
  EXPECT_EQ(t[2].title, "Detention");
  EXPECT_TRUE(t[2].once && t[2].credit);
  EXPECT_EQ(StageDigits(t, &StageRow::once), "3");
  DeleteStage(t, 1);
  EXPECT_EQ(t[1].title, "Detention");
  EXPECT_EQ(StageDigits(t, &StageRow::once), "2");
  EXPECT_EQ(t[6], StageRow{});

  for (int i = 0; i < kStageRowCount; ++i) t[static_cast<std::size_t>(i)].title = "S";
  const StageTable full = t;
  // Inserting would push the titled seventh row off the end, so it is refused and the table keeps
  // every field.
  EXPECT_FALSE(InsertStage(t, 0));
  EXPECT_EQ(t, full);
  DeleteStage(t, 6);
  EXPECT_EQ(t[6], StageRow{}) << "Delete on the seventh row only clears it";
  EXPECT_EQ(t[5], full[5]);
}

TEST(StageRows, TitlesTheReaderWouldSplitOrLoseAreRefused) {
  for (const char* title : {"Detention", "Saturday School", "Parent (call)"})
    EXPECT_EQ(StageTitleRefusal(title), std::nullopt) << title;
  // Blanks in front do not hide a leading mark: the title with two spaces before its exclamation
  // mark is refused too.
  for (const char* title : {"ISS: room 2", "#1 Warning", "  !Warning", "\"Quiet\" room"})
    EXPECT_NE(StageTitleRefusal(title), std::nullopt) << title;
}

}  // namespace
}  // namespace kvt::test
