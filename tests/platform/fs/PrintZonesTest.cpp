/*
 * Checks the layout of a printed line in zones of 14 columns and the text form of numbers.
 * ZoneLine calls chain: Zone pads to the next zone boundary before its item, Join adds text right
 * where the line ends, and Text gives the result. NumberText puts a blank or a minus before the
 * digits, and the number calls of ZoneLine add one blank after them.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/fs/PrintZones.h"

namespace kvt {
namespace {

// A line of n characters is padded to the next multiple of 14 beyond n, even when n is itself a
// multiple: 13 goes to 14, 14 to 28, 20 to 28. The first item gets no padding, but an empty first
// item still uses up its zone.
TEST(ZoneLine, ItemsStartAtZoneBoundaries) {
  const std::string x13(13, 'a'), x14(14, 'b'), x20(20, 'c'), x28(28, 'd');
  const struct {
    std::vector<std::string> items;
    std::string text;
  } cases[] = {
      {{"a"}, "a"},
      {{"a", "b"}, "a" + std::string(13, ' ') + "b"},
      {{"a", "b", "c"}, "a" + std::string(13, ' ') + "b" + std::string(13, ' ') + "c"},
      {{x13, "x"}, x13 + " x"},                          // 13 fits: column 15
      {{x14, "x"}, x14 + std::string(14, ' ') + "x"},    // fills its zone: column 29
      {{x20, "x"}, x20 + std::string(8, ' ') + "x"},     // overflows: column 29
      {{x28, "x"}, x28 + std::string(14, ' ') + "x"},    // fills two zones: column 43
      {{"", "x"}, std::string(14, ' ') + "x"},
      {{"a", "", "c"}, "a" + std::string(27, ' ') + "c"},
  };
  for (const auto& c : cases) {
    ZoneLine line;
    for (const std::string& item : c.items) line.Zone(item);
    EXPECT_EQ(line.Text(), c.text);
  }
}

TEST(ZoneLine, JoinAndNumbers) {
  EXPECT_EQ(ZoneLine().Join("Total:").JoinNumber(5).Join("records").Text(), "Total: 5 records");
  // "Count" and 9 blanks make 14; "-12 " with its own closing blank and 10 more make 28.
  EXPECT_EQ(ZoneLine().Zone("Count").ZoneNumber(-12).Zone("x").Text(),
            "Count" + std::string(9, ' ') + "-12 " + std::string(10, ' ') + "x");
  // Joined text counts towards the column: 2 characters and 12 blanks reach the boundary at 14.
  EXPECT_EQ(ZoneLine().Join("ab").Zone("c").Text(), "ab" + std::string(12, ' ') + "c");
}

TEST(NumberText, SignBlankAndDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {5, " 5"},
      {-5, "-5"},
      {2.5, " 2.5"},
      {-2.5, "-2.5"},
      {0, " 0"},
      {-0.0, " 0"},
      {0.5, " .5"},
      {-0.25, "-.25"},
      {100, " 100"},
      {1.0 / 3, " .333333333333333"},
      {2.0 / 3, " .666666666666667"},
      {123456789012345.0, " 123456789012345"},
      {1e15, " 1E+15"},
      {1.5e20, " 1.5E+20"},
      {0.0001, " .0001"},
      {0.00001, " 1E-05"},
      {-1.5e-7, "-1.5E-07"},
      {1e100, " 1E+100"},
      {99999999999999.99, " 100000000000000"},
      {0.1 + 0.2, " .3"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, IntegersOfEveryWidth) {
  EXPECT_EQ(NumberText(5L), " 5");
  EXPECT_EQ(NumberText(-5), "-5");
  // Too large for a signed 32-bit integer, so a conversion through one would spoil the value.
  EXPECT_EQ(NumberText(std::uint32_t{4000000000u}), " 4000000000");
  EXPECT_EQ(NumberText(short{-3}), "-3");
  EXPECT_EQ(Str(5), " 5");
  EXPECT_EQ(Str(-5L), "-5");
  EXPECT_EQ(Str(2.5), " 2.5");  // not cut to a whole number
}

}  // namespace
}  // namespace kvt
