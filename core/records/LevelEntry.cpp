/*
 * Puts a level entry on a record: a fresh start first clears the ladder fields, then the entry
 * joins the history.
 */
#include "core/records/LevelEntry.h"

#include "core/records/HistoryGrowth.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void EmptyLadderForFreshStart(StudentRecord& r, const HistoryEntry& entry) {
  if (!entry.IsFreshStart()) return;
  std::string marks = r.LevelMarks();
  marks[1] = '.';
  r.SetLevelMarks(marks);
  r.SetConsequenceByte(0);
}

}  // namespace

bool PutLevelEntry(ProgramState& s, StudentRecord& record, const HistoryEntry& entry) {
  EmptyLadderForFreshStart(record, entry);
  return AddHistoryEntry(s, record, entry);
}

bool PutLevelEntry(ProgramState& s, const HistoryEntry& entry) {
  // Cleared first, so that AddHistoryEntry's write of the current record carries the ladder change
  // too.
  EmptyLadderForFreshStart(s.core.CurrentRecord, entry);
  return AddHistoryEntry(s, entry);
}

}  // namespace kvt
