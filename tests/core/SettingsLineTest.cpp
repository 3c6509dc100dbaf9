/*
 * Holds reading, cleaning and writing to one rule about which lines are settings. Lists of strings
 * stand in for files: SettingsLineReader walks them forward, SettingLinePositions gives the raw
 * indexes of the same lines, and SetSettingLine must land on the line the reader would return at
 * that count. SafeSettingValue turns free text into a value that survives being written and read
 * back.
 */
#include <gtest/gtest.h>

#include "core/settings/SettingsLine.h"

namespace kvt {
namespace {

// One string is handed to every read, so a `count` above the number of setting lines shows what a
// read at the end leaves in it.
std::vector<std::string> ReadAllSettings(const std::vector<std::string>& lines, std::size_t count) {
  SettingsLineReader reader(lines);
  std::vector<std::string> values;
  std::string value;
  for (std::size_t i = 0; i < count; ++i) {
    reader.ReadSiteLine(value);
    values.push_back(value);
  }
  return values;
}

TEST(SettingsLineRule, ReaderPassesOverCommentsAndKeepsTheLastLineAtTheEnd) {
  const std::vector<std::string> lines{
      "  first   ",        // leading blanks of a first read are removed
      "# comment",
      "  indented",        // blank-led right after a comment: passed over too
      "second",
      "",
      "!bang",
      "\"quoted",
      "\tTab",
      "$dollar is a setting",
      "# trailing comment",
  };
  EXPECT_EQ(ReadAllSettings(lines, 5),
            (std::vector<std::string>{"first", "second", "$dollar is a setting", "$dollar is a setting",
                                      "$dollar is a setting"}));
  EXPECT_EQ(SettingLinePositions(lines), (std::vector<std::size_t>{0, 3, 8}));
}

TEST(SettingsLineRule, ReaderAtTheEndSetsHitEnd) {
  SettingsLineReader reader({"only"});
  std::string value = "before  ";
  reader.ReadSiteLine(value);
  // Taking the last line does not set the flag; the read after it, which finds nothing, does.
  EXPECT_FALSE(reader.HitEnd());
  EXPECT_EQ(value, "only");
  reader.ReadSiteLine(value);
  EXPECT_TRUE(reader.HitEnd());
  EXPECT_EQ(value, "only");
}

// One leading mark goes, so the closing quote of "Quoted" stays. CR and LF become a blank each,
// which keeps the value on one line. Where nothing is left the fallback steps in, since an empty
// line would not be read as a setting and the ones after it would move up.
TEST(SettingsLineRule, SafeValuesReadBackUnchanged) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Lincoln High", "Lincoln High"},
      {"  padded  ", "padded"},
      {"#1 School", "1 School"},
      {"\"Quoted\"", "Quoted\""},
      {"two\r\nlines", "two  lines"},
      {"", "xxx"},
      {"   ", "xxx"},
      {"# ", "xxx"},
  };
  for (const auto& [value, safe] : cases) {
    EXPECT_EQ(SafeSettingValue(value), safe) << value;
    // Written as one line among comments, it reads back as written.
    const std::vector<std::string> file{"# head", SafeSettingValue(value), "# tail"};
    EXPECT_EQ(ReadAllSettings(file, 1).front(), safe) << value;
  }
  EXPECT_EQ(SafeSettingValue("", "No Zip Code"), "No Zip Code");
  EXPECT_EQ(SafeSettingValue("", "#"), "xxx");
}

TEST(SettingsLineRule, WritersCountSettingLinesAsTheReaderDoes) {
  std::vector<std::string> lines{"one", "# note", "two", "", "three"};
  // Setting 3 sits at index 4, because "# note" and the empty line are not counted.
  SetSettingLine(lines, 3, "  #new three");
  SetSettingLine(lines, 2, "new two");
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "# note", "new two", "", "new three"}));
}

TEST(SettingsLineRule, WritingPastTheEndRepeatsTheLastLineFirst) {
  std::vector<std::string> lines{"one", "two", "# end"};
  // Settings 3 and 4 do not exist yet, so each becomes a copy of "two" before "five" goes in as
  // the fifth.
  SetSettingLine(lines, 5, "five");
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "# end", "two", "two", "five"}));
  EXPECT_EQ(ReadAllSettings(lines, 5), (std::vector<std::string>{"one", "two", "two", "two", "five"}));

  std::vector<std::string> empty;
  SetSettingLine(empty, 2, "b");
  EXPECT_EQ(empty, (std::vector<std::string>{"xxx", "b"}));
}

}  // namespace
}  // namespace kvt
