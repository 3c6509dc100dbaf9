/*
 * Runs the caller's picked and put callbacks over the student records and commits the changed ones
 * together. A record whose new head entry breaks the date order is sorted before it is written,
 * unless its history holds an extension link; its number is then kept and SynchDates sorts it once
 * the pass is over.
 */
#include "maintenance/endofterm/HeadEntryPass.h"

#include <vector>

#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/standing/SynchDates.h"
#include "platform/fs/RecordImage.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

bool HoldsLink(const StudentRecord& r) {
  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot)
    if (r.HistorySlot(slot).IsExtensionLink()) return true;
  return false;
}

}  // namespace

bool HeadOutOfOrder(const StudentRecord& r) {
  const HistoryEntry next = r.HistorySlot(2);
  if (next.IsFree()) return false;
  // The entry behind a link cannot be compared from this record alone, so the history counts as
  // unsorted.
  if (next.IsExtensionLink()) return true;
  return r.HistorySlot(1).DayCode() < next.DayCode();
}

std::uint32_t PutAtHeads(ProgramState& s, const HeadEntryWork& work) {
  CoreState& c = s.core;
  std::vector<std::uint32_t> toSort;
  std::uint32_t given = 0;
  {
    // The block ends the pass before the second loop, which goes back to the same student file
    // through ReadStudent and SynchDates.
    const StudentPass pass(s);
    RecordImage students(c.studentFile);
    for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
      if (work.progress) work.progress(n);
      // The record goes back through the image, which the pass stores.
      StudentRecord r(students.View(n));
      if (!work.picked(r)) continue;
      if (!work.put(s, r)) continue;
      if (HeadOutOfOrder(r)) {
        // A history without extension records sorts on the record alone.
        if (HoldsLink(r)) toSort.push_back(n);
        else SortHistory(s, r);
      }
      students.Write(n, r.Bytes());
      ++given;
    }
    if (!c.RecordBufferReadOnly) students.Commit(s.fs);
  }
  for (const std::uint32_t n : toSort) {
    StudentOnFile student = ReadStudent(s, n);
    SynchDates(s, student);
  }
  return given;
}

std::string TickedGradeCodes(const std::string& codes, const std::vector<bool>& ticked) {
  std::string grades;
  for (std::size_t i = 0; i < codes.size() && i < ticked.size(); ++i)
    if (ticked[i]) grades += codes[i];
  return grades;
}

}  // namespace kvt
