// The key and the place a new staff code gets in the staff table.

#include "core/settings/StaffKeyRule.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Each code is its key plus "xx", so k0 holds "k0xx", and a zz row closes the table. Added rows
// must always land above that zz row.
StaffRows KeyedRows(const std::vector<std::string>& keys) {
  StaffRows rows;
  for (const std::string& k : keys) rows.push_back({k, k + "xx"});
  rows.push_back({"zz", "zzzz"});
  return rows;
}

TEST(StaffKeyRule, KeysByTheRowAbove) {
  struct Case {
    std::vector<std::string> keys;
    const char* code;
    const char* key;
    std::size_t row;  // from 0
  };
  const std::vector<std::string> s09 = {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"};
  // Rows k0xx, k1xx, m0xx: "kate" lands below k1 and takes the next key, k2, at row 2. "lily"
  // lands there too, but the row above has another letter, so it starts at l0. After s9 the count
  // goes on with letters: sa.
  const Case cases[] = {
      {{"k0", "k1", "m0"}, "kate", "k2", 2},
      {{"k0", "k1", "m0"}, "lily", "l0", 2},
      {{"k0", "k1", "m0"}, "amos", "a1", 0},
      {s09, "sue", "sa", 10},
      // The rule gives k1, which is kyle's: the next free character.
      {{"k0", "k1"}, "k0ab", "k2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    StaffRows rows = KeyedRows(c.keys);
    EXPECT_EQ(AddStaffRow(rows, c.code), c.key);
    // The keys given, the zz row and the one added.
    ASSERT_EQ(rows.size(), c.keys.size() + 2);
    EXPECT_EQ(rows[c.row].key, c.key);
    // The row holds the padded code, so "sue" is stored as "sue ".
    EXPECT_EQ(rows[c.row].code, NewStaffCode(c.code));
    EXPECT_EQ(rows.back().key, "zz");
  }
}

TEST(StaffKeyRule, CodeIsPaddedToFourInLowerCase) {
  EXPECT_EQ(NewStaffCode("JO"), "jo  ");
  EXPECT_EQ(NewStaffCode("abcdef"), "abcd");
}

TEST(StaffKeyRule, RefusesWhatCannotBeAdded) {
  StaffRows rows = KeyedRows({"k0"});
  EXPECT_FALSE(AddStaffRow(rows, ""));
  EXPECT_FALSE(AddStaffRow(rows, " kim"));
  // A refusal leaves the table as it was: k0 and zz.
  EXPECT_EQ(rows.size(), 2u);
  // Every key of the letter taken.
  std::vector<std::string> all;
  // Ten digits and 26 letters make 36 keys, q0 to qz, so no second character is left for "quin".
  for (char c : std::string("0123456789abcdefghijklmnopqrstuvwxyz")) all.push_back(std::string{'q', c});
  StaffRows full = KeyedRows(all);
  EXPECT_FALSE(AddStaffRow(full, "quin"));
  EXPECT_EQ(full.size(), all.size() + 1);
}

TEST(StaffKeyRule, ALargeTableStillTakesANewCode) {
  StaffRows big(300, StaffRow{"b0", "bxxx"});
  big.push_back({"zz", "zzzz"});
  EXPECT_EQ(AddStaffRow(big, "cody"), std::optional<std::string>("c0"));
  EXPECT_EQ(big.size(), 302u);
}

}  // namespace
}  // namespace kvt::test
