/*
 * Runs IsValidStationName over a table of accepted and refused names, the rule that keeps a
 * station name fit to become a file name.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/lookup/StationName.h"

namespace kvt {
namespace {

TEST(StationName, TheOneRuleForNamesThatBecomeFiles) {
  // Length is allowed up to 20 characters; device names are refused in either case, but only as
  // the whole name, so "console" passes.
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"OFFICE-2", true},
      {"Front Desk", true},
      {"a_b", true},
      {"x", true},
      {std::string(20, 'a'), true},
      {std::string(21, 'a'), false},
      {"", false},
      {"..\\pub", false},
      {"a/b", false},
      {"a\\b", false},
      {"c:x", false},
      {"a.req", false},
      {"a,b", false},
      {"a\r\nb", false},
      {" lead", false},
      {"trail ", false},
      {"CON", false},
      {"nul", false},
      {"com1", false},
      {"LPT9", false},
      {"console", true},
      {"caf\xe9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidStationName(c.name), c.valid) << '"' << c.name << '"';
}

}  // namespace
}  // namespace kvt
