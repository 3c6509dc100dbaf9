/*
 * Answers lookups by student ID from the key index of s.core.studentFile, checking the records it
 * leads to against the ID asked for. A mismatch drops the index and the lookup runs once more on a
 * fresh one; a second mismatch gives the empty answer. StudentWithId takes its number from
 * StudentRecordWithId, which passes over end markers, while RecordsWithId keeps them.
 */
#include "core/records/StudentIds.h"

#include <utility>

#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

void KeepStudentIds(RecordFile& students) {
  students.KeepKeys(StudentField::StudentID.offset, StudentField::StudentID.width);
}

std::uint32_t StudentWithId(ProgramState& s, std::string_view id) {
  const std::optional<StudentOnFile> found = StudentRecordWithId(s, id);
  return found ? found->recordNo : 0;
}

std::optional<StudentOnFile> StudentRecordWithId(ProgramState& s, std::string_view id) {
  if (id.empty()) return std::nullopt;
  RecordFile& file = s.core.studentFile;
  // Asked at every lookup, because the handle may have been replaced by a newly opened one since
  // the last.
  KeepStudentIds(file);
  std::string scratch;
  for (int reading = 0; reading < 2; ++reading) {
    bool stale = false;
    for (const std::uint32_t k : file.RecordsKeyed(id)) {
      // The numbers come lowest first, so the rest lie past StudentCount as well.
      if (k > s.core.StudentCount) break;
      const std::string_view record = file.View(k, scratch);
      if (Trim(FieldView(record, StudentField::StudentID)) != id) {
        stale = true;  // changed beneath the index: read it afresh
        break;
      }
      StudentRecord found(record);
      if (!found.IsEndMarker()) return StudentOnFile{k, std::move(found)};
    }
    if (!stale) return std::nullopt;
    file.ForgetKeys();
  }
  return std::nullopt;
}

std::vector<std::uint32_t> RecordsWithId(ProgramState& s, std::string_view id) {
  if (id.empty()) return {};
  RecordFile& file = s.core.studentFile;
  KeepStudentIds(file);
  std::string scratch;
  for (int reading = 0; reading < 2; ++reading) {
    // Begun anew for each reading, so numbers gathered before a mismatch are dropped.
    std::vector<std::uint32_t> found;
    bool stale = false;
    for (const std::uint32_t k : file.RecordsKeyed(id)) {
      if (k > s.core.StudentCount) break;
      if (Trim(FieldView(file.View(k, scratch), StudentField::StudentID)) != id) {
        stale = true;
        break;
      }
      found.push_back(k);
    }
    if (!stale) return found;
    file.ForgetKeys();
  }
  return {};
}

}  // namespace kvt
