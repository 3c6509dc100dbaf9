// The analysis walk over History and its extension records: the day-code
// pass-over (by the last examined entry, not every entry), an empty
// record, and the chain's own ends at a loop or a link past the file.

#include <gtest/gtest.h>

#include "analysis/HistoryWalk.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// At and ContactAt build history entries on a given day, with the day code at the end where the
// walk looks for it. A higher day number is a later date, and the case tables below rely on a
// history running from later to earlier.
std::string At(char code, int day) { return std::string("Do1") + code + "1X" + DayCodeOf(day); }
std::string ContactAt(int day) { return "Co12.." + DayCodeOf(day); }

class HistoryWalkTest : public AnalysisTest {};

TEST_F(HistoryWalkTest, FollowsTheDayCodeRuleAndTheChainsEnds) {
  // In the second case A on day 30 is examined, then record 2 opens with B on day 35. That is
  // later than 30, so B is passed over and the record's own link leads to record 3, where C on day
  // 10 is read: AC. Without that link the walk would end, as the third case shows.
  const struct {
    const char* what;
    std::vector<std::string> history;
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> extensions;
    std::string visited;  // the codes of the entries the report saw
    ChainEnd end;
  } cases[] = {
      {"a chain in date order", {At('A', 30), "EXTE0002"}, {{2, {At('B', 20)}}}, "AB", ChainEnd::Complete},
      {"a later record passed over by its own link",
       {At('A', 30), "EXTE0002"},
       {{2, {At('B', 35), "EXTE0003"}}, {3, {At('C', 10)}}},
       "AC",
       ChainEnd::Complete},
      {"a later record without a link ends the student", {At('A', 30), "EXTE0002"}, {{2, {At('B', 35)}}}, "A",
       ChainEnd::Complete},
      {"an entry the report passes over does not move the day",
       {At('A', 30), ContactAt(15), "EXTE0002"},
       {{2, {At('B', 20)}}},
       "AB",
       ChainEnd::Complete},
      {"nothing examined before the link: the record is read", {ContactAt(38), "EXTE0002"}, {{2, {At('B', 35)}}}, "B",
       ChainEnd::Complete},
      {"a loop", {At('A', 30), "EXTE0002"}, {{2, {At('B', 20), "EXTE0003"}}, {3, {At('C', 10), "EXTE0002"}}}, "ABC",
       ChainEnd::Cycle},
      {"a link past the file", {At('A', 30), "EXTE0999"}, {}, "A", ChainEnd::PastEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties both extension records first, because the file outlives a case and entries left by
    // the previous one would otherwise be reachable through a link.
    for (std::uint32_t n : {2u, 3u}) Extension(n, {});
    for (const auto& [n, entries] : c.extensions) Extension(n, entries);
    const StudentRecord r = RecordBuilder().History(c.history).Build();
    std::string visited;
    const ChainWalk walk = WalkAnalysisHistory(s().core.extendFile, r.HistoryView(), [&](const HistoryEntry& e) {
      // The answer decides which day later records are measured against. With A on day 30 and a
      // contact on day 15, passing the contact over keeps 30, so B on day 20 is still read; had
      // the contact counted, B would look later than 15 and be skipped.
      if (e.Kind() == 'C') return EntrySeen::PassedOver;
      visited += e.Code();
      return EntrySeen::Examined;
    });
    EXPECT_EQ(visited, c.visited);
    // The loop case needs this check beside the visited codes: ABC shows that record 2 was not
    // read twice, and the end tells a loop from a complete chain.
    EXPECT_EQ(walk.end, c.end);
  }
}

TEST_F(HistoryWalkTest, AnEmptyExtensionRecordEndsTheStudent) {
  // A record of zero bytes holds no entry to examine and no link to follow.
  s().core.extendFile.Write(2, std::string(ExtensionRecord::kLength, '\0'));
  s().core.extendFile.Write(1, ExtensionHeaderBytes(2));
  const StudentRecord r = RecordBuilder().History({At('A', 30), "EXTE0002"}).Build();
  int seen = 0;
  WalkAnalysisHistory(s().core.extendFile, r.HistoryView(), [&](const HistoryEntry&) {
    ++seen;
    return EntrySeen::Examined;
  });
  // The one entry is A from the student's own record; the link was followed and nothing was added.
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace kvt::test
