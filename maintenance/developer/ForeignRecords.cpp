/*
 * Screens student records from another installation and strips extension links from their history,
 * so that MergeAll and MergeData can store them here.
 */
#include "maintenance/developer/ForeignRecords.h"

#include "core/records/StudentFileRebuild.h"

namespace kvt {

bool IsForeignStudent(const StudentRecord& r) {
  const std::string name = r.Name();
  // The comparison goes by byte value, so "Zoe" passes while "zzz" does not.
  return !IsBlankRecordName(name) && name < "z" && !r.IsPlaceholder();
}

std::vector<std::string> OwnHistoryEntries(const StudentRecord& r) {
  std::vector<std::string> entries;
  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot) {
    const HistoryEntry e = r.HistorySlot(slot);
    if (e.IsFree()) break;
    if (!e.IsExtensionLink()) entries.emplace_back(e.Text());
  }
  return entries;
}

bool DropForeignLinks(StudentRecord& r) {
  bool dropped = false;
  for (std::size_t slot = 1; slot <= kHistorySlots && !r.HistorySlot(slot).IsFree(); ++slot) {
    dropped = dropped || r.HistorySlot(slot).IsExtensionLink();
  }
  // Links are looked for before this point because SetHistory overwrites the slots they stand in.
  std::string history;
  for (const std::string& e : OwnHistoryEntries(r)) history += e;
  r.SetHistory(history);
  return dropped;
}

}  // namespace kvt
