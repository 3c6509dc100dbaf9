// A page saved: its part of site.dat or its lines of kvt.dat rewritten
// through temp.tmp and read back at once; a file that does not read whole
// is said and left as it is.

#include "siteeditor/rewrite/SettingsRewrite.h"

#include <gtest/gtest.h>

#include "core/settings/SITEdata.h"
#include "core/settings/SettingsDefaults.h"
#include "tests/core/SettingsFixture.h"

namespace kvt::test {
namespace {

class SettingsRewrite : public SettingsTest {
 protected:
  // The data set has to be written before SITEdata reads it. The dirty flag starts out true so
  // that each test can tell a save that clears it from one that leaves it set.
  void SetUp() override {
    t.s().startup.StartUpLogOn = false;
    WriteDefaultDataSet(t);
    SITEdata(t.s());
    t.s().siteEditor.SiteEditorDirty = true;
  }
  SiteTables& site() { return t.s().core.site; }
};

TEST_F(SettingsRewrite, ASectionSavedIsReadBackAndTheWorkFileIsGone) {
  const std::vector<std::string> before = t.Lines("site.dat");
  EXPECT_EQ(SaveSitePart(t.s(), SitePart::Infractions, {"A 2 Talking", "B 5 Fighting"}), SaveEnd::Saved);
  EXPECT_EQ(site().InfractionCodes, "0AB");
  EXPECT_FALSE(t.s().siteEditor.SiteEditorDirty);
  EXPECT_FALSE(t.Exists(kRewriteWorkFile));
  std::vector<std::string> expected = before;
  // The default infraction section is empty and starts after the 13 head lines, so the two new
  // items land at index 13 and all the other lines keep their order.
  expected.insert(expected.begin() + 13, {"A 2 Talking", "B 5 Fighting"});
  EXPECT_EQ(t.Lines("site.dat"), expected);
  // The first LF must sit one place after the first CR, which checks the first line end only.
  EXPECT_EQ(t.Read("site.dat").find("\n"), t.Read("site.dat").find("\r\n") + 1);  // CR LF lines
  EXPECT_TRUE(told.empty());
}

TEST_F(SettingsRewrite, ASiteFileWithoutItsDoneLinesIsLeftAsItIs) {
  std::vector<std::string> lines = DefaultSiteLines("716");
  // Six lines go: the five of the tail and the "done" before them. The save below is for the
  // minors, yet the break in section 5 still stops it, because the file has to read whole before a
  // part is replaced.
  lines.resize(lines.size() - 6);  // the fifth "done" and the tail gone
  WriteLines(t.s().fs, "site.dat", lines);
  const std::string bytes = t.Read("site.dat");
  EXPECT_EQ(SaveSitePart(t.s(), SitePart::Minors, {"a 1 Gum"}), SaveEnd::NotParsed);
  EXPECT_EQ(t.Read("site.dat"), bytes);
  EXPECT_FALSE(t.Exists(kRewriteWorkFile));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("site.dat in c:\\kvt\\kvt21 is damaged: section 5 has no \"done\" line"), std::string::npos)
      << told[0];
  EXPECT_NE(told[0].find("Your changes were not saved."), std::string::npos);
  // The flag stays set after a refused save, since the changes are still unsaved.
  EXPECT_TRUE(t.s().siteEditor.SiteEditorDirty);
  ASSERT_FALSE(MasterLog().empty());
  EXPECT_NE(MasterLog().back().find("section 5"), std::string::npos);
}

TEST_F(SettingsRewrite, KvtLinesAreChangedInPlaceAndTheConfigurationReadAgain) {
  std::vector<std::string> expected = t.Lines("kvt.dat");
  expected[0] = "Lincoln Middle - Ms. Day";
  // Line numbers count from 1, so key 1 changes expected[0]. The CR LF at the end of the value
  // must be dropped, or the file would gain an extra line.
  EXPECT_EQ(SaveKvtLines(t.s(), {{1, "Lincoln Middle - Ms. Day\r\n"}}), SaveEnd::Saved);
  EXPECT_EQ(t.Lines("kvt.dat"), expected);
  EXPECT_EQ(t.s().core.School, "Lincoln Middle - Ms. Day");
  EXPECT_FALSE(t.Exists(kRewriteWorkFile));
  EXPECT_FALSE(t.s().siteEditor.SiteEditorDirty);
}

TEST_F(SettingsRewrite, ADamagedKvtFileIsSaidAndLeftAsItIs) {
  const std::vector<std::string> good = t.Lines("kvt.dat");
  std::vector<std::string> shifted = good;
  shifted.erase(shifted.begin() + 5);
  std::vector<std::string> garbled = good;
  // The control characters are put in the third line, the same one the save would replace, so this
  // case shows that damage is judged on the file as it stands and not on the result of the change.
  garbled[2] = std::string("Ph\x01\x02one", 7);
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"holds no settings", {}}, {"a line is missing", shifted}, {"holds characters no settings file holds", garbled}};
  for (const auto& [said, lines] : cases) {
    // Messages pile up across the cases, so they are cleared for the count of one to hold in each.
    told.clear();
    WriteLines(t.s().fs, "kvt.dat", lines);
    const std::string bytes = t.Read("kvt.dat");
    EXPECT_EQ(SaveKvtLines(t.s(), {{3, "Phone"}}), SaveEnd::Damaged) << said;
    EXPECT_EQ(t.Read("kvt.dat"), bytes) << said;
    ASSERT_EQ(told.size(), 1u) << said;
    EXPECT_NE(told[0].find(said), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("Your changes were not saved."), std::string::npos) << told[0];
  }
}

}  // namespace
}  // namespace kvt::test
