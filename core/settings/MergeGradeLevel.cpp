/*
 * Appends the students of MergeGrade.dat to maindata.dat, then has the whole file put in order.
 * The merge file is deleted only after the enlarged student file has been flushed, since until
 * then it is the source of the new records.
 */
#include "core/settings/MergeGradeLevel.h"

#include <string>

#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentFileRebuild.h"
#include "data/StudentRecord.h"
#include "platform/fs/RecordFile.h"
#include "state/ProgramState.h"
#include "core/services/StartUpTrace.h"

namespace kvt {

std::uint32_t LastStudentInFile(RecordFile& file) {
  // Counting down to 1 ends the loop at 0 without the unsigned number wrapping; an empty file
  // skips it.
  for (std::uint32_t k = file.RecordCount(); k >= 1; --k) {
    const StudentRecord r(file.Read(k));
    if (!IsBlankRecordName(r.Name()) && !r.IsEndMarker()) return k;
  }
  return 0;
}

void MergeGradeLevel(ProgramState& s) {
  Trace(s, "Merging Grade Level from another directory");
  s.core.studentFile.Close();
  s.core.extendFile.Close();
  s.core.studentFile = RecordFile(s.fs, "maindata.dat", StudentRecord::kLength);
  RecordFile& main = s.core.studentFile;
  {
    RecordFile merge(s.fs, kMergeGradeFile, StudentRecord::kLength);
    // Writing starts over the old end markers. With the last student at 120 and three to add, they
    // take 121 to 123, the markers 124 and 125, and StudentCount becomes 123.
    std::uint32_t to = LastStudentInFile(main) + 1;
    const std::uint32_t records = merge.RecordCount();
    for (std::uint32_t k = 1; k <= records; ++k) {
      const StudentRecord r(merge.Read(k));
      if (r.Name().find(kEndMarkerName) != std::string::npos) break;
      // A skipped record does not advance "to", so no gap is left.
      if (IsBlankRecordName(r.Name())) continue;
      main.Write(to++, r.Bytes());
    }
    StudentRecord marker;
    marker.SetName(kEndMarkerName);
    main.Write(to, marker.Bytes());
    main.Write(to + 1, marker.Bytes());
    s.core.StudentCount = to - 1;
  }
  CheckOrder(s);
  Trace(s, "Grade Level Data Was Merged");
  main.Flush();
  s.fs.Kill(kMergeGradeFile);
}

}  // namespace kvt
