// The standing as of a day, computed on a copy: today's answer is the one
// UpdateStanding stores, other days move the window, and nothing is written.

#include <gtest/gtest.h>

#include "core/standing/Standing.h"
#include "platform/text/ByteText.h"
#include "tests/core/StandingFixture.h"

namespace kvt::test {
namespace {

class StandingAsOfTest : public StandingFixture {};

TEST_F(StandingAsOfTest, TodayIsWhatUpdateStandingStoresAndNothingIsWritten) {
  const std::vector<std::vector<std::string>> histories = {
      {},
      {Inf('C', 3), Inf('B', 10)},
      {Inf('F', 1), Minor('L', 2), Bravo('2', 3)},
      {Inf('D', 2), Restart(5), Inf('F', 8)},
      {Inf('E', 1), Fresh(4), Inf('F', 6)},
      {Inf('A', 0), Force('3', 2)},
  };
  for (const auto& history : histories) {
    SCOPED_TRACE(history.empty() ? "empty" : history.front());
    Load(RecordBuilder().Name("Doe John").History(history).Build());
    // Read after Load, which writes the file itself, so a difference could only come from
    // StandingAsOf.
    const std::string before = t.Read("maindata.dat");
    const std::optional<StandingValues> asOf = StandingAsOf(s(), s().core.CurrentRecord, kToday);
    ASSERT_TRUE(asOf);
    EXPECT_EQ(t.Read("maindata.dat"), before);
    ASSERT_TRUE(UpdateStanding(s()));
    // The stored count is padded to two characters, "5 " for 5, and must be trimmed to compare.
    EXPECT_EQ(std::to_string(asOf->demerits), RTrim(OnFile().DemeritCount()));
    EXPECT_EQ(asOf->marks, OnFile().LevelMarks());
    // Bit 0 of the stored byte is the owes bit, not a stage, so it is masked off before comparing.
    EXPECT_EQ(asOf->stage, OnFile().ConsequenceByte() & 0xFE);
  }
}

// The entry is dated day 36 and the window is 14 days, so it counts on days 36 to 49. On day 35 it
// still lies ahead; on day 50 it is 14 days old and out.
TEST_F(StandingAsOfTest, AnotherDayCountsTheEntriesInsideItsOwnWindow) {
  const StudentRecord r = RecordBuilder().Name("Doe John").History({Inf('C', 3)}).Build();
  const struct {
    int day;
    long demerits;
  } cases[] = {{kToday - 4, 0}, {kToday - 3, 3}, {kToday + 10, 3}, {kToday + 11, 0}};
  for (const auto& c : cases) EXPECT_EQ(StandingAsOf(s(), r, c.day)->demerits, c.demerits) << c.day;
}

}  // namespace
}  // namespace kvt::test
