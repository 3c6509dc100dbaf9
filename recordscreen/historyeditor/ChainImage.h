#pragma once
// A student's history chain held in memory for an edit: the record and
// every extension record the one chain walker reads, with the place of
// each entry. The edit changes entries here, and Commit writes the
// extension records that changed and then the student record; when a
// write fails the ones already written get their old bytes back and the
// buffer stays as it was, so an edit that cannot be written changes
// nothing. No edit moves an entry between records, so each write holds
// whole entries: a write cut short leaves every entry old or new, none
// lost or doubled.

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
  // record into the buffer; FileError when it could not, the files and
  // the buffer as they were. False, with nothing written, while the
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
