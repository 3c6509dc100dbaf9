// The kvt.dat lines of the report and slip options: the option letter "e"
// of line 2, the grade span of line 20 with its tail, line 22, the
// signature line.

#include "siteeditor/options3/Options3Settings.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Checks the text that the report and slip options put into kvt.dat, with no form open. Tables of
// cases go through WithLegendLetter, GradeSpanLine and Options3Changes and are compared with exact
// line values. The last test runs the other way, from a KvtSettings through Options3FromSettings
// to the fields. Grades builds the box arrays used on both ways, and LineOf picks one line out of
// a list of changes.
TEST(Options3Settings, TheLegendLetterChangesOnlyAmongTheOptionLetters) {
  struct Case {
    const char* line;
    bool on;
    const char* written;
  };
  for (const Case& c : {Case{"ABC:xe", false, "ABC:x"}, Case{"ABC:e", false, "ABC"}, Case{"ABC", true, "ABC:e"},
                        Case{"ABC:x", true, "ABC:xe"}, Case{"Abe:x", true, "Abe:xe"}, Case{"Abe:x", false, "Abe:x"},
                        Case{"ABC:eee", false, "ABC:ee"}, Case{"ABC:xe", true, "ABC:xe"}, Case{"ABC", false, "ABC"},
                        Case{"A:b:e", false, "A:b"}}) {
    EXPECT_EQ(WithLegendLetter(c.line, c.on), c.written) << c.line << (c.on ? " on" : " off");
  }
}

// A box number is the index into the array: 0 stands for K, 1 to 9 for the digits and 10 to 14 for
// A to E, so {0, 1, 12} is K1C. Each number must be below kGradeBoxes, because operator[] checks
// nothing.
std::array<bool, kGradeBoxes> Grades(std::initializer_list<int> boxes) {
  std::array<bool, kGradeBoxes> grades{};
  for (const int box : boxes) grades[static_cast<std::size_t>(box)] = true;
  return grades;
}

TEST(Options3Settings, TheGradeSpanKeepsTheShortWindowTailOfTheOldLine) {
  struct Case {
    std::initializer_list<int> boxes;
    const char* old;
    const char* written;
  };
  // The tail runs from the first colon of the old line: "K12:9:3" with box 5 gives "5:9:3", "K:"
  // keeps its bare colon, and "K12" gets none. The order of the list does not count, so {14, 9,
  // 10} still comes out as 9AE.
  for (const Case& c : {Case{{0, 1, 12}, "K12:9", "K1C:9"}, Case{{0, 1, 12}, "K12", "K1C"},
                        Case{{14, 9, 10}, "K:", "9AE:"}, Case{{5}, "K12:9:3", "5:9:3"},
                        Case{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "", "K123456789ABCDE"}}) {
    EXPECT_EQ(GradeSpanLine(Grades(c.boxes), c.old), c.written) << c.old;
  }
  EXPECT_FALSE(AnyGrade(Grades({})));
  EXPECT_TRUE(AnyGrade(Grades({14})));
}

TEST(Options3Settings, TheGradeCaptionsAndLettersGoTogether) {
  KvtSettings k;
  k.GradeCodes = "K1C9Z";  // Z is no grade letter
  const Options3Fields f = Options3FromSettings(k);
  EXPECT_EQ(f.grades, Grades({0, 1, 9, 12}));
  EXPECT_EQ(GradeBoxCaption(0), "Kndr");
  EXPECT_EQ(GradeBoxCaption(1), "1 st");
  EXPECT_EQ(GradeBoxCaption(2), "2 nd");
  EXPECT_EQ(GradeBoxCaption(3), "3 rd");
  EXPECT_EQ(GradeBoxCaption(11), "11 th");
  EXPECT_EQ(GradeBoxCaption(14), "14 th");
}

std::string LineOf(const std::vector<SettingChange>& changes, std::size_t line) {
  for (const SettingChange& c : changes)
    if (c.line == line) return c.value;
  return "(not written)";
}

TEST(Options3Settings, TheDemeritAndSignatureLinesAreWrittenFromTheBoxes) {
  struct Case {
    bool print, total;
    const char* line22;
  };
  for (const Case& c : {Case{false, true, "no:yes"}, Case{true, false, "yes:no"}, Case{true, true, "yes:yes"},
                        Case{false, false, "no:no"}}) {
    Options3Fields f;
    f.printDemerits = c.print;
    f.totalDemerits = c.total;
    EXPECT_EQ(LineOf(Options3Changes(f, "A:x", "K"), kDemeritsLine), c.line22);
  }
  struct Signature {
    std::optional<SignatureChoice> choice;
    const char* line26;
  };
  // With no choice made, the signature line must stay out of the changes, so that saving does not
  // replace the stored value.
  for (const Signature& c : {Signature{SignatureChoice::All, "all"}, Signature{SignatureChoice::Auto, "yes"},
                             Signature{SignatureChoice::None, "no"}, Signature{std::nullopt, "(not written)"}}) {
    Options3Fields f;
    f.signature = c.choice;
    EXPECT_EQ(LineOf(Options3Changes(f, "A:x", "K"), kSignatureLine), c.line26);
  }
  Options3Fields f;
  f.freshStart = true;
  f.includeMinors = false;
  const auto changes = Options3Changes(f, "A:x", "K");
  EXPECT_EQ(LineOf(changes, kFreshStartLine), "yes");
  EXPECT_EQ(LineOf(changes, kIncludeMinorsLine), "no");
}

TEST(Options3Settings, TheLoaderReadsEachSettingAsTheReaderGivesIt) {
  KvtSettings k;
  // The e in "xe" is what turns the legend on. "Yes" and "YES" below must both count as yes,
  // whatever their case.
  k.SpecialRequest = "xe";
  k.PrintDemerits = "Yes";
  k.ShowTotalDemerits = true;
  k.FreshStartOn = "no";
  k.IncludeMinorsOn = "YES";
  for (const auto& [mode, choice] : {std::pair{1, SignatureChoice::All}, std::pair{-1, SignatureChoice::Auto},
                                     std::pair{0, SignatureChoice::None}}) {
    k.SignatureMode = mode;
    const Options3Fields f = Options3FromSettings(k);
    EXPECT_EQ(f.signature, choice);
    EXPECT_TRUE(f.legend && f.printDemerits && f.totalDemerits && f.includeMinors);
    EXPECT_FALSE(f.freshStart);
  }
}

}  // namespace
}  // namespace kvt::test
