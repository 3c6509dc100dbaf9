#include "core/records/BravoEntry.h"

#include "core/records/HistoryGrowth.h"
#include "core/records/RecordTransaction.h"
#include "state/ProgramState.h"

namespace kvt {

std::string BravoEntryText(std::string_view staffKey, char points, std::string_view dayCode) {
  std::string entry = "B";
  entry.append(staffKey).append("..");
  entry += points;
  entry.append(dayCode);
  return entry;
}

bool WriteBravoEntry(ProgramState& s, std::string_view staffKey, char points, std::string_view dayCode) {
  RecordTransaction record(s);
  if (!AddHistoryEntry(s, HistoryEntry(BravoEntryText(staffKey, points, dayCode)))) return false;
  record.Commit();
  return true;
}

}  // namespace kvt
