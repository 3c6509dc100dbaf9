/*
 * Checks how a student's consequence value climbs its ladder and what the step leaves on the
 * record. Each table row builds a record, passes it to TickleStatus once, and compares the
 * returned value and its step character with the marks, stored byte, owed stages and flag register
 * found afterwards. The value is a set of bits: 1 means a slip is owed, and stage n has the bit 2
 * to the power n. Two further tests cover the search through the history for an absence and the
 * marks changed by AbsentYesterday.
 */
#include <gtest/gtest.h>

#include "data/KvtSettings.h"
#include "entry/posting/Ladder.h"
#include "tests/support/RecordBuilder.h"

namespace kvt::test {
namespace {

struct LadderCase {
  const char* name;
  int start;
  LadderKind kind;
  int mask;
  std::vector<std::string> history;
  // The returned value, which can differ from the stored byte: the row "nonprog" returns 0 and
  // leaves 17 stored.
  int result;
  char step;
  std::string marks;  // LevelMarks afterwards (start "..4")
  int stored;         // ConsequenceByte afterwards
  // The option "h" with its CreditMask, and the CreditMarks of the register.
  const char* special = "x";
  int creditMask = 0;
  int owedBefore = 0, owedAfter = 0;
  std::string flagsBefore = "??????", flagsAfter = "??????";
};

void PrintTo(const LadderCase& c, std::ostream* os) { *os << c.name; }

class LadderTable : public ::testing::TestWithParam<LadderCase> {};

TEST_P(LadderTable, StepsAsWorked) {
  const LadderCase& c = GetParam();
  StudentRecord r = RecordBuilder().ConsequenceByte(static_cast<std::uint8_t>(c.start))
                        .ConsequenceMask(static_cast<std::uint8_t>(c.mask)).History(c.history).Build();
  r.SetOwedStages(static_cast<std::uint8_t>(c.owedBefore));
  r.SetFlagRegister(c.flagsBefore);
  KvtSettings settings;
  settings.SpecialRequest = c.special;
  settings.CreditMask = static_cast<std::uint8_t>(c.creditMask);
  const int v = TickleStatus(r, c.kind, settings);
  EXPECT_EQ(v, c.result);
  EXPECT_EQ(StepChar(v), c.step);
  EXPECT_EQ(r.LevelMarks(), c.marks);
  EXPECT_EQ(r.ConsequenceByte(), c.stored);
  EXPECT_EQ(r.OwedStages(), c.owedAfter);
  EXPECT_EQ(r.FlagRegister(), c.flagsAfter);
}

LadderCase WithH(LadderCase c, int creditMask, int owedBefore, int owedAfter) {
  c.special = "h";
  c.creditMask = creditMask;
  c.owedBefore = owedBefore;
  c.owedAfter = owedAfter;
  return c;
}

LadderCase WithFlags(LadderCase c, std::string before, std::string after) {
  c.flagsBefore = std::move(before);
  c.flagsAfter = std::move(after);
  return c;
}

// The two registers differ only in the second place: a step turns the mark nearest the front back
// into '?'.
const std::string kTwoCreditMarks = std::string("W") + kSlipGivenMark + "?" + kSlipGivenMark + "??";
const std::string kSecondCreditMark = std::string("W??") + kSlipGivenMark + "??";

// The fifth character of the D entry decides an absence: '1' puts the owed bit on (6 becomes 7),
// '@' takes it off (7 becomes 6).
const std::vector<std::string> kProgressive{"Tab1.-AB", "DabA1XAB"};
const std::vector<std::string> kNonProgressive{"DabA@XAB"};

// A step takes the next stage's bit plus 1 for owed: 3 is 2 + 1, and stage 2 makes it 4 + 2 + 1 =
// 7. Lower bits may drop out, as 8 gives 16 + 1 = 17. The '+' mark comes when a record is already
// at the top (255, or 15 under mask 14), not on the step that first gets there (127 to 191). With
// "h", 0x22 under credit mask 0x20 keeps 0x20 and takes in 7, giving 0x27.
INSTANTIATE_TEST_SUITE_P(
    Worked, LadderTable,
    ::testing::Values(
        LadderCase{"new_student", 0, LadderKind::Prog, 254, {}, 3, '1', "..4", 3},
        LadderCase{"stage1_owed", 3, LadderKind::Prog, 254, {}, 7, '2', "..4", 7},
        LadderCase{"stage1_cleared", 2, LadderKind::Prog, 254, {}, 7, '2', "..4", 7},
        LadderCase{"single_stage3_bit", 8, LadderKind::Prog, 254, {}, 17, '4', "..4", 17},
        LadderCase{"stage6_to_7", 127, LadderKind::Prog, 254, {}, 191, '7', "..4", 191},
        LadderCase{"top_of_all", 255, LadderKind::Prog, 254, {}, 255, '7', ".+4", 255},
        LadderCase{"top_of_short_mask", 15, LadderKind::Prog, 14, {}, 15, '3', ".+4", 15},
        LadderCase{"mask_starts_at_2", 0, LadderKind::Prog, 12, {}, 5, '2', "..4", 5},
        LadderCase{"mask_gap_first", 3, LadderKind::Prog, 10, {}, 7, '2', "..4", 7},
        LadderCase{"mask_gap_capped", 7, LadderKind::Prog, 10, {}, 11, '3', ".+4", 11},
        LadderCase{"empty_mask", 0, LadderKind::Prog, 0, {}, 1, '@', ".+4", 0},
        LadderCase{"bump_nothing", 0, LadderKind::Bump, 254, {}, 0, '@', "..4", 0},
        LadderCase{"bump_owed", 3, LadderKind::Bump, 254, {}, 7, '2', "..4", 7},
        LadderCase{"absent_progressive", 6, LadderKind::Absent, 254, kProgressive, 7, '2', "..4", 7},
        LadderCase{"absent_nonprogressive", 7, LadderKind::Absent, 254, kNonProgressive, 6, '2', "..4", 6},
        LadderCase{"absent_nothing", 0, LadderKind::Absent, 254, {}, 1, '@', "..4", 0},
        LadderCase{"absent_at_top", 15, LadderKind::Absent, 14, {}, 15, '3', ".+4", 15},
        LadderCase{"nonprog", 17, LadderKind::NonProg, 254, {}, 0, '@', "\\.4", 17},
        // "h": OwedStages follows the new value; its CreditMask stages stay.
        WithH(LadderCase{"h_copies_the_value", 3, LadderKind::Prog, 254, {}, 7, '2', "..4", 7}, 0, 0x22, 7),
        WithH(LadderCase{"h_keeps_credit_stages", 3, LadderKind::Prog, 254, {}, 7, '2', "..4", 7}, 0x20, 0x22, 0x27),
        WithH(LadderCase{"h_nothing_written", 0, LadderKind::Bump, 254, {}, 0, '@', "..4", 0}, 0, 0x22, 0x22),
        LadderCase{"no_h_owed_untouched", 3, LadderKind::Prog, 254, {}, 7, '2', "..4", 7, "x", 0x20, 0x22, 0x22},
        // Two CreditMarks: one step takes back the first only.
        WithFlags(LadderCase{"two_credit_marks", 3, LadderKind::Prog, 254, {}, 7, '2', "..4", 7}, kTwoCreditMarks,
                  kSecondCreditMark),
        WithFlags(LadderCase{"credit_mark_kept_when_nothing_written", 0, LadderKind::Bump, 254, {}, 0, '@', "..4", 0},
                  kSecondCreditMark, kSecondCreditMark)),
    [](const auto& param) { return std::string(param.param.name); });

// The third entry settles the owed bit, so 7 becomes 6 although the D entry below it has step '1'.
TEST(Ladder, LookBackPassesOverMinorsAndEndsAfterTheLastSlot) {
  KvtSettings settings;
  // Minor entries at the head are passed over; a non-progressive minor
  // below them, before the infraction, takes the owed bit back.
  StudentRecord r = RecordBuilder().ConsequenceByte(7).ConsequenceMask(254)
                        .History({"Tab1.-AB", "Mab1 .AB", "Tab1.@AB", "DabA1XAB"}).Build();
  EXPECT_EQ(TickleStatus(r, LadderKind::Absent, settings), 6);
  // 22 slots without an infraction or free slot: the walk just ends.
  std::vector<std::string> full(22, "Cab2..AB");
  // With nothing found, the owed bit is neither set nor cleared and the byte stays 3.
  StudentRecord f = RecordBuilder().ConsequenceByte(3).ConsequenceMask(254).History(full).Build();
  EXPECT_EQ(TickleStatus(f, LadderKind::Absent, settings), 3);
}

TEST(Ladder, AbsentYesterdayOwesTheClearedSlipAgain) {
  KvtSettings settings;
  StudentRecord r = RecordBuilder().ConsequenceByte(5).Build();
  r.SetLevelMarks("/.4");
  AbsentYesterday(r, settings);
  EXPECT_EQ(r.LevelMarks(), "\\.4");
  EXPECT_EQ(r.ConsequenceByte(), 5);

  // A doubled backslash in a literal is one character, so the expected text is two backslashes and
  // the 4.
  r.SetLevelMarks(".!4");
  AbsentYesterday(r, settings);
  EXPECT_EQ(r.LevelMarks(), "\\\\4") << "the '!' owed, then nonprog marks place 1";

  r.SetLevelMarks("..4");
  AbsentYesterday(r, settings);
  EXPECT_EQ(r.LevelMarks(), "..4");
}

}  // namespace
}  // namespace kvt::test
