/*
 * Checks how lines of comma-separated text become fields and numbers, and how a value is written
 * so that it survives the trip. SplitFields cuts one line, FieldReader hands out fields in order
 * across many lines, and Val takes the number at the start of a text. QuoteField is the writing
 * side, so its results are fed back through SplitFields.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "platform/fs/FieldInput.h"

namespace kvt {
namespace {

using Fields = std::vector<std::string>;

TEST(SplitFields, CommaRules) {
  const struct {
    std::string line;
    Fields fields;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"  a  ,\tb\t, c ", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"a,", {"a"}},  // a trailing comma starts no field on this line
      {"", {}},
      {"  \t ", {}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\" keep blanks \",x", {" keep blanks ", "x"}},
      {"\"quoted\"dropped text,next", {"quoted", "next"}},
      {"\"quoted\"  dropped", {"quoted"}},
      {"\"unclosed, to the end", {"unclosed, to the end"}},
      {"\"\"", {""}},
      {"\"\",\"\"", {"", ""}},
      {"in\"side,x", {"in\"side", "x"}},  // a quote inside an unquoted field is text
      {"Smith, John ,12, \"Grade 9, B\"", {"Smith", "John", "12", "Grade 9, B"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitFields(c.line), c.fields) << c.line;
}

TEST(FieldReader, FieldsRunAcrossLines) {
  FieldReader reader({"12, \"Doe, Jane\"", "", "  ", "3.5,", "-7,x", "\"last\""});
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.NextLong(), 12);
  EXPECT_EQ(reader.NextText(), "Doe, Jane");
  EXPECT_DOUBLE_EQ(reader.NextNumber(), 3.5);  // blank lines are skipped
  EXPECT_EQ(reader.NextLong(), -7);            // after "3.5," the next line
  EXPECT_DOUBLE_EQ(reader.NextNumber(), 0);    // "x" has no number
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.NextText(), "last");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.NextText(), "");
  EXPECT_DOUBLE_EQ(reader.NextNumber(), 0);
  // Lines holding only blanks give no field, so such a reader is at its end before the first read.
  EXPECT_TRUE(FieldReader({"", " "}).AtEnd());
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; values beyond a long stop at its
// limits.
TEST(FieldReader, LongsRoundHalfToEvenAndClamp) {
  FieldReader reader({"2.5,3.5,-2.5,2.4999,1e30,-1e30"});
  EXPECT_EQ(reader.NextLong(), 2);
  EXPECT_EQ(reader.NextLong(), 4);
  EXPECT_EQ(reader.NextLong(), -2);
  EXPECT_EQ(reader.NextLong(), 2);
  EXPECT_EQ(reader.NextLong(), LONG_MAX);
  EXPECT_EQ(reader.NextLong(), LONG_MIN);
}

// An exponent counts only when digits follow it, so "1e+" is 1, and d serves as e, so "2d2" is
// 200. Overflow stops at DBL_MAX, and 100000e-400, which is 1e-395, is too small for a double and
// gives 0.
TEST(Val, LeadingNumericPart) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {" 12abc", 12},   {"x", 0},        {"", 0},         {"-3.5e2", -350}, {"+4", 4},
      {"\t7", 7},       {".5", 0.5},     {"-.25x", -0.25}, {"5.", 5},      {"1e", 1},
      {"1e+", 1},       {"2E3", 2000},   {"2d2", 200},    {"1.5e-1", 0.15}, {"1 2", 1},
      {"- 5", 0},       {".", 0},        {"-", 0},        {"0012", 12},     {"12,5", 12},
      {"1e-400", 0},    {"1e400", DBL_MAX}, {"-1e400", -DBL_MAX}, {"0.000001e999999999999", DBL_MAX},
      {"100000e-400", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(QuoteField, ReadsBackAsOneField) {
  const struct {
    std::string value;
    std::string written;
    // Differs from value where writing loses something: inner double quotes become apostrophes,
    // since a quote would end the field early, and line breaks are dropped.
    std::string readBack;
  } cases[] = {
      {"plain", "plain", "plain"},
      {"a,b", "\"a,b\"", "a,b"},
      {" lead", "\" lead\"", " lead"},
      {"trail\t", "\"trail\t\"", "trail\t"},
      {"", "\"\"", ""},
      {"say \"hi\"", "\"say 'hi'\"", "say 'hi'"},
      {"two\r\nlines", "twolines", "twolines"},
      {"in\"side", "\"in'side\"", "in'side"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteField(c.value), c.written) << c.value;
    EXPECT_EQ(SplitFields(QuoteField(c.value)), Fields{c.readBack}) << c.value;
    // The neighbours show that the field neither swallows a comma nor spills over, even when it is
    // empty.
    EXPECT_EQ(SplitFields("x," + QuoteField(c.value) + ",y"), (Fields{"x", c.readBack, "y"})) << c.value;
  }
}

}  // namespace
}  // namespace kvt
