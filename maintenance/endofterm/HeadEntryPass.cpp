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
  if (next.IsExtensionLink()) return true;
  return r.HistorySlot(1).DayCode() < next.DayCode();
}

std::uint32_t PutAtHeads(ProgramState& s, const HeadEntryWork& work) {
  CoreState& c = s.core;
  std::vector<std::uint32_t> toSort;
  std::uint32_t given = 0;
  {
    const StudentPass pass(s);
    RecordImage students(c.studentFile);
    for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
      if (work.progress) work.progress(n);
      ReadCurrentRecord(s, n);
      if (!work.picked(c.CurrentRecord)) continue;
      c.CurrentRecordNo = 0;  // the record goes into the image, not the file
      if (!work.put(s)) continue;
      if (HeadOutOfOrder(c.CurrentRecord)) {
        // A history without extension records sorts in the buffer alone.
        if (HoldsLink(c.CurrentRecord)) toSort.push_back(n);
        else SynchDates(s);
      }
      students.Write(n, c.CurrentRecord.Bytes());
      ++given;
    }
    c.CurrentRecordNo = 0;
    if (!c.RecordBufferReadOnly) students.Commit(s.fs);
  }
  for (const std::uint32_t n : toSort) {
    ReadCurrentRecord(s, n);
    c.CurrentRecordNo = n;
    SynchDates(s);
  }
  c.CurrentRecordNo = 0;
  return given;
}

std::string TickedGradeCodes(const std::string& codes, const std::vector<bool>& ticked) {
  std::string grades;
  for (std::size_t i = 0; i < codes.size() && i < ticked.size(); ++i)
    if (ticked[i]) grades += codes[i];
  return grades;
}

}  // namespace kvt
