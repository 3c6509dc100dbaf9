// The event count's own walk against the reports' walk it stands in for:
// the same entries seen, in the same order, and the same end, on chains
// with passed-over records, an empty record, a visitor that ends the
// student before a damaged link, and the chain's own ends.

#include <gtest/gtest.h>

#include "analysis/HistoryWalk.h"
#include "analysis/events/EventWalk.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// Each case builds one history, sends it through WalkAnalysisHistory and WalkEventHistory with the
// same visitor rule, and compares the codes visited and the way the walks ended. The entries made
// here carry the kind in character 0, the code in character 3 and the day at the end, where a
// higher day is a later one. Their letters spell the path taken: "AC" means that B was never shown
// to the visitor.
std::string EntryOn(char code, int day) { return std::string("Do1") + code + "1X" + DayCodeOf(day); }
// Keeps the layout of the other entries, but its kind "C" makes the visitor pass it over.
std::string ContactOn(int day) { return "Co12.." + DayCodeOf(day); }

class EventWalkTest : public AnalysisTest {};

// The visitor of both walks: contacts passed over, a "Z" ends the student.
EntrySeen SeenAs(char kind, char code, std::string& visited) {
  if (kind == 'C') return EntrySeen::PassedOver;
  visited += code;
  return code == 'Z' ? EntrySeen::EndsStudent : EntrySeen::Examined;
}

// A record later than the last examined entry is skipped, but its link is still followed: after A
// on day 30, record 2 with days 35 and 34 is left out and C in record 3 is read. A contact does
// not set that day. After A on 30 and a contact on 15, B on 20 is still read, and after a contact
// alone on 38, B on 35 is read too.
TEST_F(EventWalkTest, SeesWhatTheReportsWalkSeesAndEndsAsItEnds) {
  const struct {
    const char* what;
    std::vector<std::string> history;
    std::vector<std::pair<std::uint32_t, std::vector<std::string>>> extensions;
    std::string visited;
    // Whether the end is a fault in the chain. A loop or a link past the file is one; a free slot,
    // or a visitor ending the student ahead of the loop, is not.
    bool damaged;
  } cases[] = {
      {"a chain in date order", {EntryOn('A', 30), "EXTE0002"}, {{2, {EntryOn('B', 20)}}}, "AB", false},
      {"a later record passed over by its own link",
       {EntryOn('A', 30), "EXTE0002"},
       {{2, {EntryOn('B', 35), EntryOn('D', 34), "EXTE0003"}}, {3, {EntryOn('C', 10)}}},
       "AC",
       false},
      {"a passed-over entry does not move the day",
       {EntryOn('A', 30), ContactOn(15), "EXTE0002"},
       {{2, {EntryOn('B', 20)}}},
       "AB",
       false},
      {"nothing examined before the link", {ContactOn(38), "EXTE0002"}, {{2, {EntryOn('B', 35)}}}, "B", false},
      {"a loop", {EntryOn('A', 30), "EXTE0002"}, {{2, {EntryOn('B', 20), "EXTE0003"}}, {3, {EntryOn('C', 10), "EXTE0002"}}}, "ABC",
       true},
      {"the student ended before a loop",
       {EntryOn('A', 30), "EXTE0002"},
       {{2, {EntryOn('Z', 20), EntryOn('B', 19), "EXTE0003"}}, {3, {EntryOn('C', 10), "EXTE0002"}}},
       "AZ",
       false},
      {"a link past the file", {EntryOn('A', 30), "EXTE0999"}, {}, "A", true},
      {"a free slot ends the history", {EntryOn('A', 30), "////////", EntryOn('B', 20)}, {}, "A", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties records 2 and 3 first, so that no entry or link of the previous case is left for
    // this one to run into.
    for (std::uint32_t n : {2u, 3u}) Extension(n, {});
    for (const auto& [n, entries] : c.extensions) Extension(n, entries);
    const StudentRecord r = RecordBuilder().History(c.history).Build();
    std::string reports, events;
    const ChainWalk expected = WalkAnalysisHistory(s().core.extendFile, r.HistoryView(), [&](const HistoryEntry& e) {
      return SeenAs(e.Kind(), e.Code(), reports);
    });
    ChainWalk walk;
    std::string read;
    // This walk hands the visitor raw characters, so kind and code are picked by position, and it
    // fills in the caller's ChainWalk instead of returning one. Its result says whether the
    // student was ended early.
    const bool stopped = WalkEventHistory(s().core.extendFile, s().core.extendFile.SweptBytes(), r.HistoryView(), walk,
                                          read, [&](const char* e) { return SeenAs(e[0], e[3], events); });
    EXPECT_EQ(reports, c.visited);
    EXPECT_EQ(events, c.visited);
    EXPECT_EQ(expected.Damaged(), c.damaged);
    // The walk's state only speaks for the chain if the walk was not stopped; an early end by the
    // visitor must not be taken for damage.
    EXPECT_EQ(!stopped && walk.Damaged(), c.damaged);
    // For a damaged chain the kind of end and the records gone through have to agree as well.
    if (c.damaged) {
      EXPECT_EQ(walk.end, expected.end);
      EXPECT_EQ(walk.records, expected.records);
    }
  }
}

TEST_F(EventWalkTest, AnEmptyExtensionRecordEndsTheStudent) {
  // Written directly as zero bytes, a record with neither entries nor free slots in it.
  s().core.extendFile.Write(2, std::string(ExtensionRecord::kLength, '\0'));
  s().core.extendFile.Write(1, ExtensionHeaderBytes(2));
  const StudentRecord r = RecordBuilder().History({EntryOn('A', 30), "EXTE0002"}).Build();
  int seen = 0;
  ChainWalk walk;
  std::string read;
  // No swept bytes are given this time, so the walk has to manage with the file alone. The empty
  // record ends the student, hence the true result, and only the entry ahead of the link is seen.
  EXPECT_TRUE(WalkEventHistory(s().core.extendFile, nullptr, r.HistoryView(), walk, read, [&](const char*) {
    ++seen;
    return EntrySeen::Examined;
  }));
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace kvt::test
