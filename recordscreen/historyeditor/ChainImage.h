#pragma once
// A student's history chain held in memory for an edit: the record and
// every extension record the one chain walker reads, with the place of
// each entry. The edit changes entries here, and Commit writes the records
// that changed as one (WriteRecordsTogether): a cut leaves every record
// old or every record new, and a failed write leaves the buffer as it was
// and, where it fell inside the journal's records, the journal for the
// next opening (or the next write) to finish.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/records/HistoryChain.h"
#include "data/HistoryEntry.h"
#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

class ChainImage {
 public:
  // The chain of the student in CurrentRecord (number CurrentRecordNo).
  static ChainImage OfCurrentRecord(ProgramState& s);

  // Entries count from 1 along the chain, links and free slots aside.
  std::size_t Count() const { return entries_.size(); }
  const HistoryEntry& Entry(std::size_t n) const { return entries_.at(n - 1); }
  void Set(std::size_t n, const HistoryEntry& entry);

  StudentRecord& Record() { return record_; }

  // Writes what changed (nothing changed: nothing written) and puts the
  // record into the buffer; FileError when it could not, the buffer as it
  // was. False, with nothing written, while the
  // buffer holds a record of another year (read-only).
  bool Commit(ProgramState& s);

 private:
  StudentRecord record_;
  std::uint32_t recordNo_ = 0;
  std::vector<HistoryEntry> entries_;
  std::vector<EntryPlace> places_;
  std::map<std::uint32_t, std::string> before_, now_;  // extension records by number
};

}  // namespace kvt
