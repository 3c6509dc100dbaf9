/*
 * Checks the wording of a student's grade code, once through register q, which holds the code
 * before the call and the text after it, and otherwise through the form that returns the text. The
 * wording depends on the country settings and on whether the site's own words are in force, so
 * each test sets these first.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/lookup/GradeText.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

TEST(GradeText, GradeWordsByCode) {
  TestState t;
  ProgramState& s = t.s();
  // With both countries off, "K" is worded "13th" like "D", not Kindergarten.
  s.core.USA = false;
  s.install.canada = false;
  const struct {
    std::string code, text;
  } cases[] = {
      {"K", "13th"}, {"1", "1st"},   {"2", "2nd"},   {"3", "3rd"},   {"4", "4th"},
      {"9", "9th"},  {"A", "10th"},  {"B", "11th"},  {"C", "12th"},  {"D", "13th"},
      {"E", "14th"}, {"#", "#th"},   {"F", "grade unknown"}, {"^", "grade unknown"},
      {"", "grade unknown"}, {"12", "grade unknown"}, {"k", "grade unknown"},
  };
  for (const auto& c : cases) {
    s.core.registers.q = c.code;
    GradeText(s);
    EXPECT_EQ(s.core.registers.q, c.text) << c.code;
  }
}

TEST(GradeText, KindergartenWhereTheSystemSaysSo) {
  TestState t;
  ProgramState& s = t.s();
  for (const auto& [usa, canada, text] : {std::tuple{true, false, "Kindergarten"}, std::tuple{false, true, "Kindergarten"},
                                          std::tuple{false, false, "13th"}}) {
    s.core.USA = usa;
    s.install.canada = canada;
    EXPECT_EQ(GradeTextOf(s, "K"), text) << usa << canada;
  }
}

TEST(GradeText, PodNamesWhileTheSitesOwnWordsAreInForce) {
  TestState t;
  ProgramState& s = t.s();
  // With the site's own words on, the code picks a pod name by its number: "1" is 1, "A" is 10 and
  // "E" is 14, while "K" and "#" both take 0. "2" gives "?" because no name was set for it here,
  // and "F" lies outside the codes.
  s.core.sharing.ModSetActive = true;
  s.core.PodNames[0] = "Little Ones";
  s.core.PodNames[1] = "Red Pod";
  s.core.PodNames[10] = "Blue Pod";
  s.core.PodNames[14] = "Top Pod";
  const struct {
    std::string code, text;
  } cases[] = {
      {"1", "Red Pod"}, {"A", "Blue Pod"}, {"E", "Top Pod"}, {"K", "Little Ones"},
      {"#", "Little Ones"}, {"2", "?"}, {"F", "pod unknown"}, {"", "pod unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(GradeTextOf(s, c.code), c.text) << c.code;
}

}  // namespace
}  // namespace kvt::test
