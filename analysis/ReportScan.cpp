/*
 * Walks the student file by record number and hands each live record to the caller's visit, which
 * can stop the walk, while a wait window follows the progress.
 */
#include "analysis/ReportScan.h"

#include "core/records/StudentPass.h"
#include "core/services/TimerControl.h"
#include "core/windows/WaitWindow.h"
#include "data/StudentRecord.h"
#include "state/ProgramState.h"

namespace kvt {

void ScanReportStudents(ProgramState& s, const char* caption,
                        const std::function<bool(std::uint32_t recordNo, const StudentRecord& r)>& visit) {
  // Taken once, so the wait window and the loop share one end; a count of 0 visits nothing.
  const std::uint32_t j = s.core.StudentCount;
  WaitWindow wait(s, caption, j);
  StopTimers(s);
  const StudentPass pass(s);
  std::string read;
  for (std::uint32_t n = 1; n <= j; ++n) {
    const StudentRecord r(s.core.studentFile.View(n, read));
    if (r.IsPlaceholder()) break;
    if (r.IsEndMarker()) continue;
    wait.Caption(r.NameTrimmed());
    wait.Progress(n);
    if (!visit(n, r)) break;
  }
}

}  // namespace kvt
