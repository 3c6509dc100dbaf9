#pragma once
// Histories grown in memory by the rule every writer of entries follows
// (extend first when full, then the entry into slot 1), so that a tool
// changing many students can put all of them in place with one journal
// write (WriteRecordsTogether) or none of them.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/RecordsTogether.h"
#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

class PlannedHistories {
 public:
  // clear: every history of records 1 to j starts empty ("AB" since), and
  // extend.dat is used again from record 2.
  PlannedHistories(ProgramState& s, bool clear);

  // The entries at the head of record k's history in their order (newest
  // first), above what it holds; false when extend.dat has no record left.
  bool Build(std::uint32_t k, const std::vector<std::string>& entries);
  // The same with the entries as one run of eight-byte entries.
  bool Build(std::uint32_t k, std::string_view run);

  // A record of the plan's own, such as a student added after the last
  // one; Build works on it like on any other.
  void Put(std::uint32_t k, const StudentRecord& r) { records_.insert_or_assign(k, r.Bytes()); }

  // Every record touched, the extension records added and, when any was
  // added (or all were cleared), the header. Gives the plan's bytes away.
  std::vector<RecordChange> Changes() &&;

 private:
  // The whole record's bytes.
  std::string& Record(std::uint32_t k);
  bool BuildByPushes(std::string& record, const std::vector<std::string>& entries);
  // history: the record's kHistorySlots slots being built.
  bool Extend(const std::string& record, char* history);

  ProgramState& s_;
  bool clear_;
  std::uint32_t next_;
  std::map<std::uint32_t, std::string> records_;
  std::string extensions_;  // the records added, one after the other
};

}  // namespace kvt
