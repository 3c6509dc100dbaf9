/*
 * Prints one document for each chosen staff member: the entries found in the student histories,
 * then the tally sheets. PrintStaffReports opens a progress window and a StaffReportRun per
 * member; Print then goes through the students, collecting tallies_ while it prints, so the sheets
 * can only be built afterwards. A cancel travels back as false from Stopped through NextPage,
 * Student and Students to Print, and ends the remaining members too. Damaged histories are added
 * up over the runs and told once at the end.
 */
#include "analysis/staff/StaffReport.h"

#include <algorithm>
#include <memory>

#include "analysis/CountLines.h"
#include "analysis/HistoryWalk.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StudentNames.h"
#include "core/records/EntryDescription.h"
#include "core/records/StudentPass.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "data/SiteTables.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kStaffTop = 720;
constexpr double kNameAt = 1000, kDateAt = 1200, kKindAt = 2000, kDescriptionAt = 3500;
constexpr double kTallyTitleAt = 1000, kTallyCountAt = 1200, kTallyTextAt = 2000;
constexpr double kRoomAtBottom = 1300;  // a page ends this far above PageBottom
// Escape reaches the progress window only while events are let through.
constexpr std::uint32_t kStudentsBetweenEvents = 64;
constexpr const char* kContinuedNext = "Report continued next page";
constexpr const char* kItemsNote = "  (number of items checked, number of slips may be less)";

// Builds a sample entry with "xx" in the places between kind and code, so that the common
// description lookup can be used for a bare code.
std::string CodeText(ProgramState& s, char kind, char code) {
  return EntryDescription(s, HistoryEntry(std::string(1, kind) + "xx" + code), code);
}

struct TallyRow {
  long count;
  std::string text;
};

// A sheet is complete before it is printed, so Print knows how many there are and which footer is
// the last.
struct TallySheet {
  std::string title;
  double titleAt;
  std::vector<TallyRow> rows;
  std::string totalLine;
};

// One staff member's report and sheets as one print document.
class StaffReportRun {
 public:
  // The run keeps references to the job and a plain pointer to the progress window, so both must
  // outlive its printing. progress may be null; the report then cannot be cancelled.
  StaffReportRun(ProgramState& s, const StaffReportJob& job, PrintProgressHandle* progress)
      : s_(s), p_(s.host->printer()), job_(job), progress_(progress) {}

  // False when the user cancelled.
  bool Print(const StaffMember& m) {
    // Must be set before Heading and Student, which both read it.
    member_ = &m;
    tallies_ = EmptyTallies(s_);
    PrintLine(p_, " ");
    PrintSetup(s_, p_);
    Heading(false);
    if (!Students()) {
      // A cancelled report still closes its page with the last footer, but gets no tally sheets,
      // as the counts would be incomplete.
      Footer(true);
      return false;
    }
    const std::vector<TallySheet> sheets = Sheets();
    if (job_.includes.AnyKind()) {
      if (!sheets.empty()) ContinuedNext();
      // The entry pages end the document only when no sheet follows. With no kind chosen no footer
      // is printed here, because the first sheet shares this page and closes it.
      Footer(sheets.empty());
    }
    // Without any kind printed the first sheet goes on the heading page.
    bool onNewPage = job_.includes.AnyKind();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      PrintSheet(sheets[i], onNewPage, i + 1 == sheets.size());
      onNewPage = true;
    }
    return true;
  }
  std::size_t Damaged() const { return damaged_; }

 private:
  void Heading(bool continued) {
    p_.CurrentY = kStaffTop;
    p_.Font.bold = false;
    p_.Font.size = 14;
    PrintLine(p_, member_->code);
    p_.Font.size = 12;
    PrintLine(p_, "Staff report, printed " + s_.core.dt);
    std::string range = job_.rangeLine;
    if (job_.xrefStudent) range += " Cross Reference to: " + SwappedNameOrder(job_.xrefStudent->StoredName());
    PrintLine(p_, range);
    PrintRule(s_, p_, 0);
    p_.CurrentX = kDateAt;
    if (continued) PrintLine(p_, "continued from previous page");
  }
  // The page number is raised here and nowhere else, so each page must get exactly one footer.
  void Footer(bool last) { PrintPageFooter(s_, p_, ++page_, last); }
  void ContinuedNext() {
    p_.Font.bold = false;
    PrintLine(p_, " ");
    PrintTextAt(p_, kDateAt, kContinuedNext);
    PrintLine(p_, "");
  }
  bool PageFull() const { return p_.CurrentY > s_.core.kvt.PageBottom - kRoomAtBottom; }
  // A new page, unless the user asked to stop.
  bool NextPage(bool continued) {
    // Asked before anything is printed: on a stop the current page is left open, and Print closes
    // it with the last footer.
    if (Stopped()) return false;
    ContinuedNext();
    Footer(false);
    Heading(continued);
    return true;
  }
  // Events must be let through before the question, or a key pressed meanwhile would not have
  // arrived yet.
  bool Stopped() {
    if (!progress_) return false;
    s_.host->DoEvents();
    return progress_->CancelAsked();
  }

  bool Students() {
    const StudentPass pass(s_);
    if (job_.xrefStudent) {
      std::string read;
      const std::uint32_t n = job_.xrefStudent->recordNo;
      // A cross reference reads just this one record, without the grade test and the progress
      // steps of the full pass.
      return Student(StudentRecord(s_.core.studentFile.View(n, read)));
    }
    const std::uint32_t j = s_.core.StudentCount;
    std::string read;
    for (std::uint32_t n = 1; n <= j; ++n) {
      if (progress_) {
        progress_->Advance(static_cast<int>(n));
        // Checked at records 64, 128 and so on; NextPage asks as well, so a stop can also take
        // effect between two pages of a student.
        if (n % kStudentsBetweenEvents == 0 && Stopped()) return false;
      }
      const StudentRecord r(s_.core.studentFile.View(n, read));
      const char grade = r.GradeCode();
      if (grade == '#' || grade == '^') continue;
      if (!Student(r)) return false;
    }
    return true;
  }

  // Returns false only for a user's stop. The walk ends in the same way for a date before the
  // window, so stopped tells the two apart.
  bool Student(const StudentRecord& r) {
    bool named = false, stopped = false;
    const ChainWalk walk = WalkAnalysisHistory(s_.core.extendFile, r.HistoryView(), [&](const HistoryEntry& e) {
      // Entries of other staff are passed before the date tests, so only this member's own entries
      // can end the walk.
      if (e.StaffKey() != member_->key) return EntrySeen::Examined;
      const std::string day = e.DayCode();
      if (day > job_.toCode) return EntrySeen::Examined;
      // Entries run from newest to oldest: one later than the window is stepped over, while the
      // first one before it ends the student, since older ones follow.
      if (day < job_.fromCode) return EntrySeen::EndsStudent;
      const bool included = IncludedKind(job_.includes, e.Kind());
      // Tallied before the printing test, because some kinds count even when their box is not
      // checked.
      TallyEntry(s_, tallies_, e, included);
      if (!included) return EntrySeen::Examined;
      // The heading says "continued" only if the student's name is already on an earlier page;
      // otherwise the name is printed first on the new page.
      if (PageFull() && !NextPage(named)) {
        stopped = true;
        return EntrySeen::EndsStudent;
      }
      if (!named) {
        PrintLine(p_, " ");
        p_.Font.bold = true;
        PrintTextAt(p_, kNameAt, CommaForm(r.Name()));
        PrintLine(p_, "");
        p_.Font.bold = false;
        named = true;
      }
      const StaffEntryLine line = StaffEntryLineOf(s_, e);
      PrintTextAt(p_, kDateAt, line.date);
      PrintTextAt(p_, kKindAt, line.kindWord);
      PrintTextAt(p_, kDescriptionAt, line.description);
      PrintLine(p_, "");
      return EntrySeen::Examined;
    });
    if (walk.Damaged()) ++damaged_;
    return !stopped;
  }

  std::vector<TallySheet> Sheets() {
    const StaffIncludes& in = job_.includes;
    const SiteTables& site = s_.core.site;
    std::vector<TallySheet> sheets;
    if (!in.tally) return sheets;
    // When only the tally is asked for, the infraction sheets are still made; they are left out
    // only if other kinds were chosen without infractions.
    if (!in.AnyKind() || in.infractions) {
      TallySheet sheet{"Infractions reported:", kTallyTitleAt, {}, ""};
      const std::string& codes = site.InfractionCodes;
      // Rows start at the second code and stop at the first lower-case one. With the list "0ABc"
      // there are rows for A and B, while entries with 0 or c appear in the total alone.
      for (std::size_t p = 2; p <= codes.size() && AsciiUpper(codes[p - 1]) == codes[p - 1]; ++p)
        sheet.rows.push_back({tallies_.d[p], CodeText(s_, 'D', codes[p - 1])});
      sheet.totalLine =
          WideCountField(tallies_.d[0]) + " Total Infractions (number of items checked, number of slips may be less)";
      sheets.push_back(std::move(sheet));
      if (!site.MinorCodes.empty()) {
        // The flag 't' changes the wording and also moves the title from the left edge to the
        // indented position.
        const bool word = HoldsChar(s_.core.kvt.SpecialRequest, 't');
        TallySheet minor{word ? site.MinorWord + "s Given Out:" : "Time-Outs/Minor Infractions reported:",
                         word ? kTallyTitleAt : 0, {}, ""};
        for (std::size_t p = 1; p <= site.MinorCodes.size(); ++p)
          minor.rows.push_back({tallies_.t[p], CodeText(s_, 'T', site.MinorCodes[p - 1])});
        minor.totalLine = WideCountField(tallies_.t[0]) +
                          (word ? " Total " + site.MinorWord : std::string(" Total Time outs/Minor Infractions")) +
                          kItemsNote;
        sheets.push_back(std::move(minor));
      }
    }
    // The total rises only for printed assignments, so the sheet is dropped when none fell into
    // the window.
    if (in.admins && tallies_.a[0] > 0) {
      TallySheet admin{"Administrative Assignments reported:", 0, {}, ""};
      for (std::size_t p = 1; p <= site.DirectCodes.size(); ++p)
        admin.rows.push_back({tallies_.a[p], CodeText(s_, 'A', site.DirectCodes[p - 1])});
      admin.totalLine = WideCountField(tallies_.a[0]) + " Total Administrative Assignments:";
      sheets.push_back(std::move(admin));
    }
    return sheets;
  }

  void PrintSheet(const TallySheet& sheet, bool onNewPage, bool last) {
    if (onNewPage) Heading(false);
    PrintLine(p_, " ");
    PrintTextAt(p_, sheet.titleAt, sheet.title);
    PrintLine(p_, "");
    for (const TallyRow& row : sheet.rows) {
      // A long code list goes on, the heading again, rather than run past the footer.
      if (PageFull()) {
        // Footer and Heading are called directly and not through NextPage, so a sheet once begun
        // is not open to a cancel.
        Footer(false);
        Heading(true);
      }
      PrintTextAt(p_, kTallyCountAt, WideCountField(row.count));
      PrintTextAt(p_, kTallyTextAt, row.text);
      PrintLine(p_, "");
    }
    PrintLine(p_, " ");
    PrintTextAt(p_, kTallyCountAt, sheet.totalLine);
    PrintLine(p_, "");
    Footer(last);
  }

  ProgramState& s_;
  Printer& p_;
  const StaffReportJob& job_;
  PrintProgressHandle* progress_;
  const StaffMember* member_ = nullptr;
  StaffTallies tallies_;
  int page_ = 0;
  std::size_t damaged_ = 0;
};

std::shared_ptr<PrintProgressHandle> OpenProgress(ProgramState& s, const std::string& code) {
  const auto& open = s.ports.printing.openPrintProgress;
  // The port may be unset; a null handle is valid and makes the run skip progress and cancel
  // checks.
  return open ? open(s, code, static_cast<int>(s.core.StudentCount)) : nullptr;
}

}  // namespace

StaffJobEnd PrintStaffReports(ProgramState& s, const StaffReportJob& job) {
  StopTimers(s);
  // Works on a copy, because the record number may have to be renewed and the caller's job is
  // constant.
  StaffReportJob checked = job;
  if (job.xrefStudent) {
    // The file may have been re-sorted since the list was built.
    checked.xrefStudent->recordNo = RecordOfRow(s, *job.xrefStudent);
    // Record 0 means the student was not found. This is settled before any member starts, so no
    // page is printed in that case.
    if (checked.xrefStudent->recordNo == 0) {
      Tell(s, kXrefStudentGone, ui::MsgIcon::Exclamation);
      return StaffJobEnd::StudentGone;
    }
  }
  std::size_t damaged = 0;
  for (std::size_t i = 0; i < checked.members.size(); ++i) {
    const StaffMember& m = checked.members[i];
    if (job.memberStarted) job.memberStarted(i);
    std::shared_ptr<PrintProgressHandle> progress = OpenProgress(s, m.code);
    StaffReportRun run(s, checked, progress.get());
    // Set from inside the print job. PrintJob's own result tells whether printing worked, whole
    // whether the user let it finish.
    bool whole = false;
    if (!PrintJob(s, PrintTitle{"Staff Report - " + m.code}, [&] { whole = run.Print(m); }, "The staff report for " + m.code + " could not be printed."))
      return StaffJobEnd::PrinterFailed;
    damaged += run.Damaged();
    if (!whole) {
      // Lets go of the progress window before the message is shown. The run still holds the plain
      // pointer, so it must not print after this.
      progress.reset();
      Tell(s, kStaffJobCancelled);
      return StaffJobEnd::Cancelled;
    }
  }
  // Reached only when all members were printed; a cancel or a printer failure returns earlier
  // without this message.
  if (damaged > 0)
    Tell(s, std::to_string(damaged) +
                " student histories are damaged (their links loop or lead nowhere); what could be read of them has "
                "been printed.",
         ui::MsgIcon::Exclamation);
  return StaffJobEnd::Printed;
}

std::vector<RankRow> XrefStudents(ProgramState& s) {
  std::vector<RankRow> rows;
  const StudentPass pass(s);
  std::string read;
  for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
    const StudentRecord r(s.core.studentFile.View(n, read));
    // An end marker is skipped and the loop goes on, so records behind it are still offered.
    // Grades are not tested here.
    if (r.IsEndMarker()) continue;
    rows.push_back({0, CommaForm(r.Name()), n, RTrim(r.StudentID()), r.Name()});
  }
  // The stable sort keeps students whose names compare as equal in file order, so the list looks
  // the same each time it is built from the same file.
  std::stable_sort(rows.begin(), rows.end(), [](const RankRow& a, const RankRow& b) {
    return AsciiFoldedLess(a.Item(), b.Item());
  });
  return rows;
}

}  // namespace kvt
