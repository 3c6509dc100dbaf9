/*
 * Puts one given history entry at the head of the histories of students picked by grade and flags,
 * with PutAtHeads making the pass over the file.
 */
#include "maintenance/endofterm/FreshStarts.h"

#include "core/records/LevelEntry.h"
#include "maintenance/endofterm/HeadEntryPass.h"
#include "state/ProgramState.h"

namespace kvt {

bool TakesFreshStart(const StudentRecord& r, const std::string& grades) {
  if (grades.find(r.GradeCode()) == std::string::npos) return false;
  const std::string flags = r.FlagRegister();
  // With grades "78", a student in 7 who has entries is taken with flags "AB" and passed over with
  // flags "AW".
  if (flags.find_first_of("WO") != std::string::npos) return false;
  return !r.HistorySlot(1).IsFree();
}

std::uint32_t GiveGradesEntry(ProgramState& s, const std::string& entry, const std::string& grades,
                              const std::function<void(std::uint32_t)>& progress) {
  const HistoryEntry given(entry);
  HeadEntryWork work;
  // The lambdas hold references to grades and given, so work must not be used after this call
  // returns.
  work.picked = [&grades](const StudentRecord& r) { return TakesFreshStart(r, grades); };
  work.put = [&given](ProgramState& st, StudentRecord& r) { return PutLevelEntry(st, r, given); };
  work.progress = progress;
  return PutAtHeads(s, work);
}

}  // namespace kvt
