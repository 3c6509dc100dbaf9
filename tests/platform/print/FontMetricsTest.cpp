/*
 * Pins text measurement to numbers worked out by hand. A width is the sum of the character widths,
 * in thousandths of the font size, times size * 20 / 1000 to give twips; a line height depends on
 * the size alone. The face name is first sorted into sans, serif or mono, which picks the width
 * table together with bold and italic. Line splitting and the reading of a typed font size are
 * checked alongside.
 */
#include "platform/print/FontMetrics.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kvt {
namespace {

// Underline is left at the default of FontSpec, as no width here depends on it.
FontSpec Face(const char* name, double size, bool bold = false, bool italic = false) {
  FontSpec font;
  font.name = name;
  font.size = size;
  font.bold = bold;
  font.italic = italic;
  return font;
}

// One row of the width table: 2278 units at size 10 give 2278 * 10 * 20 / 1000 = 455.6 twips.
struct WidthCase {
  FontSpec font;
  const char* text;
  double twips;  // hand-summed AFM widths * size * 20 / 1000
};

TEST(TableFontMetrics, WidthsAreAfmSums) {
  const WidthCase cases[] = {
      // H 722 e 556 l 222 l 222 o 556 = 2278
      {Face("Arial", 10), "Hello", 455.6},
      // Arial's widths are Helvetica's: MS Sans Serif measures the same.
      {Face("MS Sans Serif", 10), "Hello", 455.6},
      // H 722 e 556 l 278 l 278 o 611 = 2445
      {Face("Arial", 10, true), "Hello", 489.0},
      // H 722 e 444 l 278 l 278 o 500 = 2222
      {Face("Times New Roman", 12), "Hello", 533.28},
      {Face("times new roman", 12), "Hello", 533.28},
      // H 778 e 444 l 278 l 278 o 500 = 2278
      {Face("Times New Roman", 12, true), "Hello", 546.72},
      // H 722 e 444 l 278 l 278 o 500 = 2222 (Times-Italic), i 278 vs roman 278
      {Face("Times New Roman", 12, false, true), "Hello", 533.28},
      // five characters of 600
      {Face("Courier New", 10), "Hello", 600.0},
      {Face("Courier New", 10, true), "Hi, !", 600.0},
      // space 278 + W 944 = 1222
      {Face("Arial", 8.25), " W", 201.63},
      // e-acute (0xE9) is as wide as e: 556; n-tilde 556
      {Face("Arial", 10), "\xE9\xF1", 222.4},
      // Euro 556 (0x80), em dash 1000 (0x97) in Times: 500 + 1000
      {Face("Times New Roman", 10), "\x80\x97", 300.0},
      {Face("Arial", 10), "", 0.0},
  };
  TableFontMetrics metrics;
  for (const auto& c : cases) {
    // A small tolerance is allowed because the expected decimals and the computed products may
    // differ in their last binary digits.
    EXPECT_NEAR(metrics.TextWidth(c.font, c.text), c.twips, 1e-9)
        << c.font.name << " " << c.font.size << (c.font.bold ? " bold" : "") << " |" << c.text
        << "|";
  }
}

TEST(TableFontMetrics, UnknownFaceMeasuresAsSans) {
  TableFontMetrics metrics;
  EXPECT_DOUBLE_EQ(metrics.TextWidth(Face("Wingdings Deluxe", 10), "Hello"),
                   metrics.TextWidth(Face("Arial", 10), "Hello"));
}

TEST(TableFontMetrics, WidestLineOfSeveral) {
  TableFontMetrics metrics;
  const FontSpec arial = Face("Arial", 10);
  // The widest line counts, not the sum: "Hello" has 2278 units, "ab" 1112 and "x" 500.
  EXPECT_DOUBLE_EQ(metrics.TextWidth(arial, "ab\r\nHello\nx"),
                   metrics.TextWidth(arial, "Hello"));
}

TEST(TableFontMetrics, ControlBytesHaveNoWidth) {
  TableFontMetrics metrics;
  // Of the four bytes just a and b count: 2 * 600 * 10 * 20 / 1000 = 240. Tab and 0x7F add
  // nothing, even in a face of fixed width.
  EXPECT_DOUBLE_EQ(metrics.TextWidth(Face("Courier New", 10), std::string("a\tb\x7F", 4)), 240.0);
}

TEST(TableFontMetrics, LineHeightIsOnePointFifteenEm) {
  TableFontMetrics metrics;
  EXPECT_DOUBLE_EQ(metrics.LineHeight(Face("Times New Roman", 12)), 276.0);
  EXPECT_DOUBLE_EQ(metrics.LineHeight(Face("Arial", 10, true)), 230.0);
}

TEST(ClassifyFace, Families) {
  // This name contains "Serif" and must still come out as Sans, so a plain search for that word
  // cannot decide by itself.
  EXPECT_EQ(ClassifyFace("MS Sans Serif"), FaceKind::Sans);
  EXPECT_EQ(ClassifyFace("Arial"), FaceKind::Sans);
  EXPECT_EQ(ClassifyFace("times"), FaceKind::Serif);
  EXPECT_EQ(ClassifyFace("MS Serif"), FaceKind::Serif);
  EXPECT_EQ(ClassifyFace("COURIER NEW"), FaceKind::Mono);
  EXPECT_EQ(ClassifyFace(""), FaceKind::Sans);
}

TEST(FontSizeFromText, NumbersAndNonNumbers) {
  EXPECT_DOUBLE_EQ(FontSizeFromText("14"), 14.0);
  EXPECT_DOUBLE_EQ(FontSizeFromText(" 12.5 "), 12.5);
  // A unit after the number, a negative size and zero are refused just like text that is no
  // number.
  for (const char* bad : {"", "  ", "abc", "12pt", "-3", "0"})
    EXPECT_THROW(FontSizeFromText(bad), std::invalid_argument) << "|" << bad << "|";
}

TEST(SplitLines, LineEnds) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(SplitLines(""), V{""});
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(SplitLines("a\r\nb"), (V{"a", "b"}));
  EXPECT_EQ(SplitLines("a\rb\nc"), (V{"a", "b", "c"}));
  EXPECT_EQ(SplitLines("a\r\n"), (V{"a", ""}));
  // The number of pieces is the number of line ends plus one: LF and then CR LF are two ends, so
  // three empty pieces.
  EXPECT_EQ(SplitLines("\n\r\n"), (V{"", "", ""}));
}

}  // namespace
}  // namespace kvt
