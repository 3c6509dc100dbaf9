/*
 * Moves a student's DataSince back to an earlier entry's day; the ProgramState overload writes the
 * record only when it moved.
 */
#include "core/records/DataSince.h"

#include <string>

#include "core/records/StudentFile.h"
#include "data/HistoryEntry.h"
#include "data/StudentRecord.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool IsDayCode(const std::string& code) {
  return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

}  // namespace

bool MoveDataSinceBack(StudentRecord& record, const HistoryEntry& e) {
  const std::string day = e.DayCode();
  // Two capitals compare in day order: "AB" replaces "AC", an equal day changes nothing, and a
  // blank DataSince stays blank.
  if (!IsDayCode(day) || !(day < record.DataSince())) return false;
  record.SetDataSince(day);
  return true;
}

bool MoveDataSinceBack(ProgramState& s, const HistoryEntry& e) {
  if (!MoveDataSinceBack(s.core.CurrentRecord, e)) return false;
  WriteCurrentRecord(s);
  return true;
}

}  // namespace kvt
