#include "core/records/StudentFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "core/lookup/FindStudentAgain.h"
#include "core/records/CopyOnFile.h"
#include "platform/fs/FieldInput.h"
#include "state/ProgramState.h"

namespace kvt {

StudentOnFile ReadStudent(ProgramState& s, std::uint32_t n) {
  return {n, StudentRecord(s.core.studentFile.Read(n))};
}

namespace {

void StampBuffer(CoreState& c) {
  c.CurrentStamps = {c.studentFile.Changes(), c.studentFile.Openings(), {c.CurrentRecordNo, c.CurrentRecord}};
}

// The buffer as the file holds it now. Set to another student since it was
// stamped (an assignment of the original routines): taken as read now.
// Changed in place (a routine's edit not yet written), or about to be
// written (keepBytes): its number follows the student, its bytes are kept.
void BufferAsOnFile(ProgramState& s, bool keepBytes) {
  CoreState& c = s.core;
  // Last year's record is read from last year's files and never written.
  if (c.RecordBufferReadOnly || c.CurrentRecordNo == 0) return;
  CoreState::BufferStamps& at = c.CurrentStamps;
  if (c.CurrentRecordNo != at.held.recordNo || !HoldsSameStudent(c.CurrentRecord, at.held.record)) {
    StampBuffer(c);
    return;
  }
  const bool edited = keepBytes || c.CurrentRecord != at.held.record;
  StudentOnFile copy = at.held;
  if (!ReadCopyAgain(s, copy, at.changesAt, at.openingsAt)) return;
  c.CurrentRecordNo = copy.recordNo;
  at.held = copy;
  if (!edited) c.CurrentRecord = std::move(copy.record);
}

}  // namespace

void WriteStudent(ProgramState& s, const StudentOnFile& student) {
  if (student.recordNo == 0) throw std::logic_error("a student without a record number was written");
  if (s.core.RecordBufferReadOnly) return;
  s.core.studentFile.Write(student.recordNo, student.record.Bytes());
  BufferTakesWritten(s, student);
}

StudentOnFile ShownStudent(ProgramState& s) {
  BufferAsOnFile(s, false);
  return {s.core.CurrentRecordNo, s.core.CurrentRecord};
}

void FillRecordBuffer(ProgramState& s, const StudentOnFile& student) {
  s.core.CurrentRecord = student.record;
  s.core.CurrentRecordNo = student.recordNo;
  StampBuffer(s.core);
}

void BufferTakesWritten(ProgramState& s, const StudentOnFile& student) {
  // Looked at first, so that a number from before a re-sort is not taken
  // for the written student's.
  if (ShownStudent(s).recordNo == student.recordNo) FillRecordBuffer(s, student);
}

void ForgetShownStudent(ProgramState& s) { s.core.CurrentRecordNo = 0; }

void ShowOnScreen(ProgramState& s, const std::optional<StudentOnFile>& student) {
  if (!student) {
    ForgetShownStudent(s);
    return;
  }
  FillRecordBuffer(s, *student);
}

void ReadCurrentRecord(ProgramState& s, std::uint32_t n) {
  FillRecordBuffer(s, {n, StudentRecord(s.core.studentFile.Read(n))});
}

void WriteCurrentRecord(ProgramState& s) {
  CoreState& c = s.core;
  if (c.RecordBufferReadOnly) return;
  // A number from before a re-sort would write over another student.
  BufferAsOnFile(s, true);
  if (c.CurrentRecordNo == 0) return;
  c.studentFile.Write(c.CurrentRecordNo, c.CurrentRecord.Bytes());
  StampBuffer(c);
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
