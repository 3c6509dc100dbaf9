/*
 * Checks the text forms of a student's name, from capitals and commas to swapped order and the
 * entry form with its ID, and the comparison that takes two names as the same. Each function is
 * given plain strings and judged by its result alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/lookup/NameForms.h"
#include "core/lookup/StudentNames.h"

namespace kvt {
namespace {

struct NameCase {
  std::string typed;
  std::string capitalized;
  std::string comma;
};

TEST(StudentNames, CapitalizedAndCommaForms) {
  // Only the first blank counts: "van buren martin" gets a capital at the start and after that
  // blank, and its comma there too. Trailing blanks are dropped.
  const NameCase cases[] = {
      {"mcdonald ann", "Mcdonald Ann", "mcdonald, ann"},
      {"smith john   ", "Smith John", "smith, john"},
      {"van buren martin", "Van Buren martin", "van, buren martin"},
      {"lee", "Lee", "lee"},
      {" lee ann", " lee ann", ", lee ann"},  // a leading blank: not capitalised
      {"", "", ""},
      {"o'neil x", "O'neil X", "o'neil, x"},
      {"smith ", "Smith", "smith"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(CapitalizedName(c.typed), c.capitalized) << c.typed;
    EXPECT_EQ(CommaForm(c.typed), c.comma) << c.typed;
  }
}

TEST(StudentNames, OrdersAndEntryForm) {
  const std::string stored = "Smith John                  ";
  EXPECT_EQ(SwappedNameOrder(stored), "John Smith");
  // The first word goes to the end, however many follow; text that opens with a bracketed ID stays
  // as it is.
  EXPECT_EQ(SwappedNameOrder("Mary Ann Smith"), "Ann Smith Mary");
  EXPECT_EQ(SwappedNameOrder("[1001] John Smith"), "[1001] John Smith");
  EXPECT_EQ(SwappedNameOrder("Cher                        "), "Cher");
  EXPECT_EQ(CommaForm(stored), "Smith, John");
  EXPECT_EQ(EntryForm("1001      ", stored), "[1001] John Smith");
  EXPECT_EQ(WithoutFirstComma("Smith, John, Jr"), "Smith John, Jr");
  EXPECT_EQ(WithoutFirstComma("Smith John"), "Smith John");
}

TEST(StudentNames, SameNameIgnoresCaseAndPadding) {
  EXPECT_TRUE(SameStudentName("Lee Ann                     ", "lee ann"));
  EXPECT_TRUE(SameStudentName("LEE ANN", "Lee Ann  "));
  EXPECT_FALSE(SameStudentName("Lee Ann", "Lee Anne"));
  EXPECT_FALSE(SameStudentName(" Lee Ann", "Lee Ann"));
}

}  // namespace
}  // namespace kvt
