/*
 * Brings a kept copy of a student up to date once the student file has changed since the copy was
 * read. ReadCopyAgain compares the stamps, and AsOnFileNow then tries the old record number before
 * searching the file.
 */
#include "core/records/CopyOnFile.h"

#include "core/lookup/FindStudentAgain.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

StudentRecord RecordAt(ProgramState& s, std::uint32_t n) {
  // Records count from 1, so 0 or a number past the end yields a blank record instead of a read.
  if (n == 0 || n > s.core.studentFile.RecordCount()) return StudentRecord();
  return StudentRecord(s.core.studentFile.Read(n));
}

StudentOnFile AsOnFileNow(ProgramState& s, const StudentOnFile& had, std::uint64_t openingsAt) {
  StudentRecord now = RecordAt(s, had.recordNo);
  if (HoldsSameStudent(now, had.record)) return {had.recordNo, now};
  if (const std::uint32_t at = FindStudentAgain(s, had.record); at != 0) return {at, RecordAt(s, at)};
  // A number past the file's end holds a record on no file: kept as it is.
  if (openingsAt == s.core.studentFile.Openings())
    return {had.recordNo, had.recordNo <= s.core.studentFile.RecordCount() ? now : had.record};
  return {0, had.record};
}

}  // namespace

bool ReadCopyAgain(ProgramState& s, StudentOnFile& copy, std::uint64_t& changesAt, std::uint64_t& openingsAt) {
  const RecordFile& file = s.core.studentFile;
  if (copy.recordNo == 0 || changesAt == file.Changes() || !file.IsOpen()) return false;
  // Needs the copy's old openingsAt, so the stamps are only overwritten afterwards.
  copy = AsOnFileNow(s, copy, openingsAt);
  changesAt = file.Changes();
  openingsAt = file.Openings();
  return true;
}

}  // namespace kvt
