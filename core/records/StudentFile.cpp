#include "core/records/StudentFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/fs/FieldInput.h"
#include "state/ProgramState.h"

namespace kvt {

StudentOnFile ReadStudent(ProgramState& s, std::uint32_t n) {
  return {n, StudentRecord(s.core.studentFile.Read(n))};
}

void WriteStudent(ProgramState& s, const StudentOnFile& student) {
  if (student.recordNo == 0) throw std::logic_error("a student without a record number was written");
  if (s.core.RecordBufferReadOnly) return;
  s.core.studentFile.Write(student.recordNo, student.record.Bytes());
  if (s.core.CurrentRecordNo == student.recordNo) s.core.CurrentRecord = student.record;
}

StudentOnFile ShownStudent(const ProgramState& s) { return {s.core.CurrentRecordNo, s.core.CurrentRecord}; }

void ForgetShownStudent(ProgramState& s) { s.core.CurrentRecordNo = 0; }

void ShowOnScreen(ProgramState& s, const std::optional<StudentOnFile>& student) {
  if (!student) {
    ForgetShownStudent(s);
    return;
  }
  s.core.CurrentRecord = student->record;
  s.core.CurrentRecordNo = student->recordNo;
}

void ReadCurrentRecord(ProgramState& s, std::uint32_t n) {
  s.core.CurrentRecord = StudentRecord(s.core.studentFile.Read(n));
  s.core.CurrentRecordNo = n;
}

void WriteCurrentRecord(ProgramState& s) {
  if (s.core.CurrentRecordNo == 0 || s.core.RecordBufferReadOnly) return;
  s.core.studentFile.Write(s.core.CurrentRecordNo, s.core.CurrentRecord.Bytes());
}

std::uint32_t NextExtensionRecordNo(ProgramState& s) { return NextExtensionRecordNo(s.core.extendFile); }

std::uint32_t NextExtensionRecordNo(RecordFile& file) {
  const std::uint32_t records = file.RecordCount();
  const double header = Val(file.Read(1));
  if (!(header >= 1)) {
    // Header 0, blank, negative or no number: continue past the end. The
    // whole records are counted, plus two; that always lands beyond a
    // partial tail too (which stays as it is, linked by nobody).
    const std::uintmax_t whole = file.LengthInBytes() / ExtensionRecord::kLength;
    return static_cast<std::uint32_t>(std::min<std::uintmax_t>(whole + 2, UINT32_MAX));
  }
  if (header >= static_cast<double>(UINT32_MAX - 1)) return UINT32_MAX;
  const auto next = static_cast<std::uint32_t>(std::floor(header)) + 1;
  // A header behind the file's end would hand out a record that may hold
  // another student's entries; the new record goes past the end instead.
  return next <= records ? records + 1 : next;
}

}  // namespace kvt
