/*
 * Composes a Bravo entry and adds it to a student's history inside one record transaction. The
 * caller's copy, or the record buffer, is replaced only after the commit, so a refused entry
 * leaves it unchanged.
 */
#include "core/records/BravoEntry.h"

#include "core/records/HistoryGrowth.h"
#include "core/records/RecordTransaction.h"
#include "state/ProgramState.h"

namespace kvt {

// Staff key "o1", points '3' and day code "AB" give "Bo1..3AB".
std::string BravoEntryText(std::string_view staffKey, char points, std::string_view dayCode) {
  std::string entry = "B";
  entry.append(staffKey).append("..");
  entry += points;
  entry.append(dayCode);
  return entry;
}

bool WriteBravoEntry(ProgramState& s, StudentOnFile& student, std::string_view staffKey, char points,
                     std::string_view dayCode) {
  RecordTransaction record(s, student);
  if (!AddHistoryEntry(s, record.Record(), HistoryEntry(BravoEntryText(staffKey, points, dayCode)))) return false;
  record.Commit();
  student = record.Student();
  return true;
}

bool WriteBravoEntry(ProgramState& s, std::string_view staffKey, char points, std::string_view dayCode) {
  CoreState& c = s.core;
  // Works on a separate copy, so CurrentRecord changes only on success.
  StudentOnFile student = ShownStudent(s);
  if (!WriteBravoEntry(s, student, staffKey, points, dayCode)) return false;
  c.CurrentRecord = student.record;
  return true;
}

}  // namespace kvt
