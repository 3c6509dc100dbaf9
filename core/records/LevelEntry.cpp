#include "core/records/LevelEntry.h"

#include "core/records/HistoryGrowth.h"
#include "state/ProgramState.h"

namespace kvt {

bool PutLevelEntry(ProgramState& s, const HistoryEntry& entry) {
  StudentRecord& r = s.core.CurrentRecord;
  if (entry.IsFreshStart()) {
    std::string marks = r.LevelMarks();
    marks[1] = '.';
    r.SetLevelMarks(marks);
    r.SetConsequenceByte(0);
  }
  return AddHistoryEntry(s, entry);
}

}  // namespace kvt
