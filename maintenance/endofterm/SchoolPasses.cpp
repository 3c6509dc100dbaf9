/*
 * Changes student records in bulk through one shared routine, RewriteStudents, which hands a copy
 * of each record to a callback and commits the changed ones together. The tools below it differ
 * mainly in their callback. ZeroOutRecords goes further: it closes the data files after the
 * rewrite and resets the extension file, so its caller cannot go on using them.
 */
#include "maintenance/endofterm/SchoolPasses.h"

#include <algorithm>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "data/ExtensionRecord.h"
#include "maintenance/DataFileNames.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::string FieldOf(const StudentRecord& r, RecordField f) { return std::string(FieldView(r.Bytes(), f)); }

void SetField(StudentRecord& r, RecordField f, const std::string& v) {
  std::string bytes = r.Bytes();
  bytes.replace(f.offset, f.width, HistoryEntry::Fit(v, f.width, ' '));
  r = StudentRecord(std::move(bytes));
}

}  // namespace

std::uint32_t RewriteStudents(ProgramState& s, const std::function<bool(StudentRecord&)>& change,
                              const PassProgress& progress) {
  CoreState& c = s.core;
  std::uint32_t changed = 0;
  {
    const StudentPass pass(s);
    RecordImage students(c.studentFile);
    // The smaller of the two counts keeps the loop inside the records the image really holds.
    const std::uint32_t j = std::min(c.StudentCount, students.Count());
    for (std::uint32_t n = 1; n <= j; ++n) {
      if (progress) progress(n);
      StudentRecord r(students.View(n));
      if (!change(r)) continue;
      students.Write(n, r.Bytes());
      ++changed;
    }
    students.Commit(s.fs);
  }
  return changed;
}

void ZeroOutRecords(ProgramState& s, const PassProgress& progress) {
  const std::string today = s.core.dj;
  RewriteStudents(
      s,
      [&today](StudentRecord& r) {
        // Free slots all through: a blank slot would read as an entry and
        // leave no room for the next one.
        r.SetHistory("");
        r.SetDataSince(today);
        r.SetLevelMarks("..4");
        return true;
      },
      progress);
  // The order matters: if the rewrite throws, the extension file is untouched and the old
  // histories still find their records in it.
  CloseDataFiles(s);
  ReplaceFile(s.fs, kExtensionFileName, ExtensionHeaderBytes(1));
}

std::uint32_t SwapStaffKeys(ProgramState& s, RecordField field, const std::string& key1, const std::string& key2,
                            const PassProgress& progress) {
  // Both keys are brought to the field's width first, so that they compare directly with the
  // stored bytes.
  const std::string a = HistoryEntry::Fit(key1, field.width, ' '), b = HistoryEntry::Fit(key2, field.width, ' ');
  if (a == b) return 0;
  return RewriteStudents(
      s,
      [&](StudentRecord& r) {
        const std::string now = FieldOf(r, field);
        if (now != a && now != b) return false;
        // The new key follows from the value just read and a record is visited once, so a student
        // moved from key1 to key2 is not moved back.
        SetField(r, field, now == a ? b : a);
        return true;
      },
      progress);
}

std::uint32_t FlipStaffKeys(ProgramState& s, const PassProgress& progress) {
  return RewriteStudents(
      s,
      [](StudentRecord& r) {
        // The roll key is kept aside because the next line overwrites it.
        const std::string roll = r.RollKey();
        r.SetRollKey(r.AdvisorKey());
        r.SetAdvisorKey(roll);
        return true;
      },
      progress);
}

std::uint32_t SetDataSinceAll(ProgramState& s, const std::string& dayCode, const PassProgress& progress) {
  return RewriteStudents(
      s,
      [&dayCode](StudentRecord& r) {
        r.SetDataSince(dayCode);
        return true;
      },
      progress);
}

std::string DataSinceOffered(ProgramState& s) {
  const std::uint32_t j = s.core.StudentCount;
  if (j == 0) return s.core.dj;
  // With five or more students record 5 is read, with one to four record 1.
  const std::uint32_t n = j >= 5 ? 5 : 1;
  return StudentRecord(s.core.studentFile.Read(n)).DataSince();
}

}  // namespace kvt
