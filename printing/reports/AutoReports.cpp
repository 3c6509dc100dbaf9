/*
 * Prints the automatic 30-day reports, and supplies the student block of the third-tardy list and
 * the page head of the call-home list. AutoReportChoicesOfRun turns the task manager's boxes into
 * an AutoReportChoices, and AutoReports works from it: it gets the attendance lines, picks those
 * whose leading digit is a ticked stage, reads the student each one points to and hands that
 * student to PrintDayReport. The window length travels through s.printing.ReportWindowDays, not as
 * an argument. The attendance file is used up by a run, since AutoReports deletes it at the end.
 */
#include "printing/reports/AutoReports.h"

#include <vector>

#include "core/calendar/DayCode.h"
#include "core/lookup/NameForms.h"
#include "core/records/EntryDescription.h"
#include "core/records/HistoryChain.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/MasterLog.h"
#include "core/services/PageHelpers.h"
#include "core/services/Text.h"
#include "core/windows/WaitWindow.h"
#include "core/windows/frmQuicky.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "platform/ui/Buttons.h"
#include "printing/reports/ReportEntries.h"
#include "printing/reports/StudentReport.h"
#include "printing/slips/SlipTexts.h"
#include "printing/windows/frmTaskManager.h"
#include "core/records/HistoryRow.h"
#include "core/services/PortCalls.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kTardyNameX = 1000, kTardyDateX = 1500, kTardyStaffX = 2500, kTardyTextX = 3300;

std::string AutoReportNotice(long count) {
  if (count == 0) return "No Auto Reports Today.";
  if (count == 1) return "One report printed.";
  return Str(count) + " reports printed.";
}

void ShowAutoReportNotice(ProgramState& s, const std::string& text) {
  frmQuicky* notice = WindowIfShown<frmQuicky>(s);
  if (!notice) return;
  notice->Label1.SetCaption(text);
  notice->Show();
}

// With the attendance box ticked, the file on disk is taken as it is; otherwise the builder writes
// it first. Without a builder the result is empty even if a file exists, because its lines could
// come from an earlier run.
std::vector<std::string> AutoReportAttendanceLines(ProgramState& s, const AutoReportChoices& c) {
  if (!c.attendanceTicked) {
    if (!c.buildAttendanceFile) {
      WriteMasterLog(s, "Automatic reports: no attendance file could be built; none printed");
      return {};
    }
    c.buildAttendanceFile(s);
  }
  if (!s.fs.FileExists(kAttendanceFile)) return {};
  return ReadLines(s.fs, kAttendanceFile);
}

}  // namespace

AutoReportChoices AutoReportChoicesOfRun(ProgramState& s) {
  AutoReportChoices c;
  ui::Form* form = ExistingWindow(s, frmTaskManager::kName);
  auto* w = dynamic_cast<frmTaskManager*>(form);
  for (std::size_t n = 1; n <= 7; ++n) {
    const int i = static_cast<int>(n);
    // Without the window, bit n of AutoReportMask stands for stage n and bit 0 is not read: a mask
    // of 10 (binary 1010) ticks stages 1 and 3. With the window, a box that does not exist counts
    // as not ticked.
    c.stages[n] = w ? w->chkStage.Exists(i) && w->chkStage(i).Value() == ui::kChecked
                    : ((s.core.kvt.AutoReportMask >> i) & 1) != 0;
  }
  c.slipsTicked = w && w->chkSlips.Value() == ui::kChecked;
  c.attendanceTicked = w && w->chkAttendance.Value() == ui::kChecked;
  c.buildAttendanceFile = BuildAttendanceFile;
  return c;
}

std::string AutoReportTitle(const ProgramState& s) {
  return "30 day Automatic Report for " + s.core.site.PrincipalTitle;
}

std::string AutoReports(ProgramState& s, const AutoReportChoices& c) {
  CoreState& core = s.core;
  s.printing.ReportWindowDays = kAutoReportDays;
  const std::string title = AutoReportTitle(s);
  if (!c.slipsTicked) BuildWorkingList(s);
  const std::vector<std::string> lines = AutoReportAttendanceLines(s, c);
  long count = 0;
  {
    const StudentPass pass(s);
    WaitWindow wait(s, "\n\n    Printing Auto Reports", lines.size());
    std::size_t done = 0;
    for (std::string line : lines) {
      wait.Progress(++done);
      // A line ending in "$" is cut to its first six characters before the stage and the record
      // number are taken from it.
      if (!line.empty() && line.back() == '$') line = line.substr(0, 6);
      const double first = line.empty() ? 0 : Val(line.substr(0, 1));
      // A first character outside 1 to 7, or an empty line, becomes stage 0 and is skipped, which
      // also keeps the index inside the eight stages.
      const std::size_t stage = first >= 1 && first <= 7 ? static_cast<std::size_t>(first) : 0;
      if (stage == 0 || !c.stages[stage]) continue;
      const long n = QueueLineRecord(line);
      if (n <= 0) continue;
      // The cast comes after the test for n <= 0, so a negative number cannot turn into a huge
      // unsigned one.
      if (static_cast<std::uint32_t>(n) > core.StudentCount) {
        WriteMasterLog(s, "Automatic reports: no student at record " + std::to_string(n) + " (" + line + ")");
        continue;
      }
      StudentOnFile student = ReadStudent(s, static_cast<std::uint32_t>(n));
      ++count;
      core.LastSearchedName = SwappedNameOrder(student.record.Name());
      PrintDayReport(s, student, title);
    }
  }
  // Deleted even when nothing was printed, so a later run with the attendance box ticked cannot
  // read these lines again.
  if (s.fs.FileExists(kAttendanceFile)) s.fs.Kill(kAttendanceFile);
  const std::string notice = AutoReportNotice(count);
  ShowAutoReportNotice(s, notice);
  return notice;
}

void ThirdTardy(ProgramState& s, const StudentRecord& r) {
  Printer& p = s.host->printer();
  p.CurrentX = kTardyNameX;
  p.Font.bold = true;
  PrintLine(p, SwappedNameOrder(r.Name()));
  p.Font.bold = false;
  // Setting CurrentX before each piece puts date, staff and description in columns on one line,
  // which the closing PrintLine ends. Entries that are not tardies return true as well, so the
  // walk goes on past them.
  WalkHistoryChain(s, r, [&](const HistoryEntry& e, const EntryPlace&) {
    if (e.Kind() != EntryKind::InfractionEntry || !HoldsChar("123456", e.Code())) return true;
    p.CurrentX = kTardyDateX;
    PrintText(p, DateCode(s, e.DayCode()));
    p.CurrentX = kTardyStaffX;
    PrintText(p, StaffTextOfKey(s, e.StaffKey()));
    p.CurrentX = kTardyTextX;
    PrintLine(p, EntryDescription(s, e, e.Code()));
    return true;
  });
  PrintRuleLine(s, p);
}

void PrintCallHomeHeader(ProgramState& s) {
  Printer& p = s.host->printer();
  p.Font.name = "Times New Roman";
  PrintTopMargin(p);
  p.Font.size = 14;
  PrintCentred(s, p, "KVT Call Home List");
  p.Font.size = 12;
  PrintCentred(s, p, "printed on " + s.core.dt);
  PrintCentred(s, p, std::string(80, '_'));
  PrintLine(p, " ");
}

}  // namespace kvt
