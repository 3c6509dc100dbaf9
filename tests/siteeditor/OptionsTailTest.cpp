// The options tail as the Options #2 page writes it and reads it back.

#include "siteeditor/options2/OptionsTail.h"

#include <gtest/gtest.h>

#include "core/settings/SettingsDefaults.h"
#include "core/settings/SiteFile.h"

namespace kvt::test {
namespace {

// The tail as SITEdata reads it after the default head and sections.
SiteTables TailReadBack(const std::vector<std::string>& tail) {
  // The default lines end in a five-line tail; cutting exactly those five and appending the given
  // lines keeps the head and the sections intact, so a failed load points at the tail. The check
  // on the outcome does not stop the test, and the tables are returned even when it fails.
  std::vector<std::string> lines = DefaultSiteLines("716");
  lines.resize(lines.size() - 5);  // the default tail
  lines.insert(lines.end(), tail.begin(), tail.end());
  SiteTables t;
  EXPECT_EQ(ReadSiteLines(lines, false, t).outcome, SiteOutcome::Loaded);
  return t;
}

// An untriggered rule is "no" whatever the other two fields hold. When triggered, a count of 2 is
// written as "yes" and another number as "y" plus the number, with "prog" added for a progressive
// rule: 12 and progressive gives "y12prog". The count "abc" falls back to 2 and so gives "yes".
TEST(OptionsTail, TheTriggerRuleIsWrittenAndReadBack) {
  struct Case {
    bool triggered;
    const char* count;
    bool progressive;
    const char* rule;
    const char* countShown;
  };
  for (const Case& c : {Case{false, "3", true, "no", "2"}, Case{true, "2", false, "yes", "2"},
                        Case{true, "3", false, "y3", "3"}, Case{true, "2", true, "yesprog", "2"},
                        Case{true, "12", true, "y12prog", "12"}, Case{true, "abc", false, "yes", "2"}}) {
    SCOPED_TRACE(c.rule);
    Options2Fields f;
    f.triggered = c.triggered;
    f.triggerCount = c.count;
    f.progressive = c.progressive;
    f.minorWord = "Tardy";
    f.fading = "0";
    EXPECT_EQ(TimeOutRuleText(f), c.rule);
    const SiteTables t = TailReadBack(OptionsTailLines(f));
    EXPECT_EQ(t.TimeOutRule, c.rule);
    const Options2Fields shown = Options2FromSettings(t);
    EXPECT_EQ(shown.triggered, c.triggered);
    // "no" has no room for the progressive mark or the count, so the first case goes in as
    // progressive with 3 and comes back as not progressive with 2.
    EXPECT_EQ(shown.progressive, c.triggered && c.progressive);
    EXPECT_EQ(shown.triggerCount, c.countShown);
  }
}

// Stages are stored as letters by index, so indexes 2 and 6 become "cg". Only the first colon ends
// the letters; the two colons inside "Room 4: 3:15" belong to the text. The none flag wins over a
// chosen stage, and text without a stage is also stored as "no".
TEST(OptionsTail, TheSpecialMessageKeepsItsStagesAndEveryColonOfItsText) {
  struct Case {
    std::array<bool, kMessageStages> stages;
    bool none;
    const char* text;
    const char* stored;
  };
  for (const Case& c : {Case{{true, true}, false, "See the office", "@ab:See the office"},
                        Case{{false, false, true, false, false, false, true}, false, "Room 4: 3:15", "cg:Room 4: 3:15"},
                        Case{{true}, true, "ignored", "no"}, Case{{}, false, "no stage chosen", "no"}}) {
    SCOPED_TRACE(c.stored);
    Options2Fields f;
    f.stages = c.stages;
    f.none = c.none;
    f.message = c.text;
    f.minorWord = "Minor";
    f.fading = "14";
    EXPECT_EQ(SpecialMessageText(f), c.stored);
    const SiteTables t = TailReadBack(OptionsTailLines(f));
    EXPECT_EQ(t.SpecialMessage, c.stored);
    EXPECT_EQ(t.FadingDays, 14) << "the fading line stays last";
    const Options2Fields shown = Options2FromSettings(t);
    // A stored "no" carries neither stages nor text, so there is nothing further to compare with
    // the case.
    if (std::string(c.stored) == "no") {
      EXPECT_TRUE(shown.none);
      continue;
    }
    EXPECT_FALSE(shown.none);
    EXPECT_EQ(shown.stages, c.stages);
    EXPECT_EQ(shown.message, c.text);
  }
}

TEST(OptionsTail, BlankFieldsTakeTheNewSiteDefaultsAndSayItOnce) {
  Options2Fields f;
  f.minorWord = "  ";
  f.triggerCount = "";
  f.fading = "";
  // A stage is chosen but its message is empty, which must turn none back on; the tail then stores
  // "no".
  f.none = false;
  f.stages[1] = true;
  f.message = "";
  EXPECT_TRUE(ResetBlankOptions(f));
  EXPECT_EQ(f.minorWord, kDefaultMinorWord);
  EXPECT_EQ(f.triggerCount, "2");
  EXPECT_EQ(f.fading, kDefaultFadingDays);
  EXPECT_TRUE(f.none);
  const SiteTables t = TailReadBack(OptionsTailLines(f));
  EXPECT_EQ(t.MinorWord, "Minor");
  EXPECT_EQ(t.SpecialMessage, "no");

  // A blank trigger count alone is reset without the warning.
  Options2Fields count;
  count.minorWord = "Tardy";
  count.fading = "7";
  count.triggerCount = " ";
  EXPECT_FALSE(ResetBlankOptions(count));
  EXPECT_EQ(count.triggerCount, "2");
}

// Commas, colons and quotes are refused, and so is a leading # or !, even behind spaces. Inner
// spaces and hyphens are allowed.
TEST(OptionsTail, AMinorWordThatWouldSplitAFieldOrReadAsACommentIsRefused) {
  for (const char* word : {"Tardy", "Time-Out", "Late arrival"}) EXPECT_EQ(MinorWordRefusal(word), std::nullopt) << word;
  for (const char* word : {"Tardy, late", "Late:", "#Tardy", "  !Tardy", "\"Tardy\""})
    EXPECT_NE(MinorWordRefusal(word), std::nullopt) << word;
}

}  // namespace
}  // namespace kvt::test
