// A pass over the school decodes every entry into one row through the
// tables made for it: whatever entry the row held before, each comes out
// as the record screen's own decode gives it, column by column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/HistoryRow.h"
#include "tests/core/StandingFixture.h"
#include "tests/recordscreen/SmallSchoolSite.h"

namespace kvt::test {
namespace {

class HistoryDecodeInto : public StandingFixture {
 protected:
  void SetUp() override {
    StandingFixture::SetUp();
    UseSmallSchoolSite(s());
  }
};

void ExpectSameRow(const HistoryRow& got, const HistoryRow& want, const std::string& at) {
  EXPECT_EQ(got.dateText, want.dateText) << at;
  EXPECT_EQ(got.staff, want.staff) << at;
  EXPECT_EQ(got.type, want.type) << at;
  EXPECT_EQ(got.detail, want.detail) << at;
  EXPECT_EQ(got.code, want.code) << at;
  EXPECT_EQ(got.description, want.description) << at;
  EXPECT_EQ(got.points, want.points) << at;
  EXPECT_EQ(got.counts, want.counts) << at;
  EXPECT_EQ(got.extraCode, want.extraCode) << at;
}

TEST_F(HistoryDecodeInto, EachEntryAfterAnyOtherAsTheScreensDecodeGivesIt) {
  // Every kind, a stepped infraction, an unknown code, a staff key the
  // table lacks, a day number for a date, and an entry of no kind.
  const std::vector<std::string> entries = {
      Inf('B', 2),   Inf('C', 3, '2'), "DabC2x" + Ago(4), Inf('Z', 5), Inf('A', 6, '1', "zz"), Minor('T', 7),
      Direct('2', 8), Direct('4', 9), Extra('B', 10),          "So11.." + Ago(11), Contact(12), Bravo('3', 13),
      Fresh(14),     Force('2', 15), Restart(16),              "DabB1X12",         "dabB1X" + Ago(17)};
  const DayCodeTable days(s());
  const StaffTexts staff(s());
  const HistoryDecodeTables tables{days, staff};
  TimeAndLocation prefix;
  prefix.time = "3rd period";
  prefix.location = "Gym";
  prefix.found = true;
  HistoryRow row;
  for (const std::string& before : entries) {
    for (const std::string& entry : entries) {
      for (const bool prefixed : {false, true}) {
        const TimeAndLocation tnl = prefixed ? prefix : TimeAndLocation{};
        // The row held the other entry, with the other prefix.
        DecodeHistoryEntryInto(s(), HistoryEntry(before), prefixed ? TimeAndLocation{} : prefix, tables, row);
        DecodeHistoryEntryInto(s(), HistoryEntry(entry), tnl, tables, row);
        ExpectSameRow(row, DecodeHistoryEntry(s(), HistoryEntry(entry), tnl),
                      entry + " after " + before + (prefixed ? " with a prefix" : ""));
      }
    }
  }
}

TEST_F(HistoryDecodeInto, StaffTextsAnswerAsTheLookupOfTheTable) {
  const StaffTexts staff(s());
  for (const std::string key : {"ab", "ac", "o1", "zz", "  ", "a", "abc"}) {
    EXPECT_EQ(staff.Of(key), StaffTextOfKey(s(), key)) << key;
    std::string into = "left from before";
    staff.Into(key, into);
    EXPECT_EQ(into, StaffTextOfKey(s(), key)) << key;
  }
}

}  // namespace
}  // namespace kvt::test
