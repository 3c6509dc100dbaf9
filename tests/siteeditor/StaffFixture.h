#pragma once
// A school for the staff-code page: teacher.dat with the special codes,
// two students keyed to "ab" (jon), one of them with a history that goes
// on through two extension records.

#include <functional>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "data/ExtensionRecord.h"
#include "data/HistoryEntry.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt::test {

inline constexpr const char* kStaffFixtureTeachers = "aasmi\r\nabjon*\r\nn1none\r\no1offi*\r\nr1rmvd\r\nzzzzzz\r\n";

// Each key given by `as`: the school as a reassignment should leave it.
using StaffKeyMap = std::function<std::string(const std::string&)>;

inline std::string StaffEntries(const std::vector<std::string>& keys, int firstDay, const StaffKeyMap& as) {
  std::string slots;
  int day = firstDay;
  for (const std::string& key : keys) slots += HistoryEntry::Make('D', as(key), 'a', " .", DayCodeOf(day++)).Text();
  return slots;
}

// Record 1 of maindata.dat: roll "ab", advisor "aa", 8 entries then the
// link to extension 3, which holds 13 and links on to 2 (3 entries).
// Record 2: roll "aa", advisor "ab", two entries. Record 3: no "ab".
inline void WriteStaffSchool(TestState& t, const StaffKeyMap& as = [](const std::string& k) { return k; }) {
  const std::string recent = StaffEntries({"ab", "aa", "ab", "n1", "ab", "ab", "aa", "ab"}, 40, as);
  StudentRecord chained = RecordBuilder().Name("Abel Ann").StudentID("1").ChangeMark('W').RollKey(as("ab")).Build();
  chained.SetAdvisorKey(as("aa"));
  chained.SetHistory(recent + std::string(HistoryEntry::Link(3).Text()));
  StudentRecord second = RecordBuilder().Name("Best Bo").StudentID("2").ChangeMark('W').RollKey(as("aa")).Build();
  second.SetAdvisorKey(as("ab"));
  second.SetHistory(StaffEntries({"aa", "ab"}, 50, as));
  StudentRecord other = RecordBuilder().Name("Cole Cy").StudentID("3").ChangeMark('W').RollKey(as("aa")).Build();
  other.SetHistory(StaffEntries({"aa", "o1"}, 60, as));
  DataFolder(t).Write({chained, second, other, Marker()});
  const std::string middle = StaffEntries({"ab", "aa", "ab", "ab", "o1", "ab", "ab", "ab", "aa", "ab", "ab", "ab", "ab"}, 20, as);
  t.Write("extend.dat", ExtensionHeaderBytes(3) +
                            ExtensionRecord::Make(StaffEntries({"ab", "aa", "ab"}, 1, as), "Abel Ann").Bytes() +
                            ExtensionRecord::Make(middle + std::string(HistoryEntry::Link(2).Text()), "Abel Ann").Bytes());
  t.Write("teacher.dat", kStaffFixtureTeachers);
}

}  // namespace kvt::test
