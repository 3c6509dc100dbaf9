/*
 * Counts chosen history entries for each student and turns the counts into a list, a printed
 * report or export marks. ScanFrequent filters the students and calls FrequentCount for each one
 * left; a damaged date in one history ends the whole scan, with the rows found so far kept.
 * PrintFrequentList runs its own scan inside the print job, while OppositeRows and MarkForExport
 * work from rows handed to them. Those rows carry record numbers, so MarkForExport compares the
 * stored name before it changes a record.
 */
#include "analysis/frequent/FrequentInfractions.h"

#include "core/records/StudentFile.h"
#include "analysis/CountLines.h"
#include "analysis/HistoryWalk.h"
#include "analysis/ReportScan.h"
#include "analysis/events/DamagedChain.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/GradeText.h"
#include "core/lookup/StudentNames.h"
#include "core/records/EntryDescription.h"
#include "core/records/StudentPass.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// One letter stands for the family when FrequentItemLines builds a sample entry to look up a
// code's text; FamilyKinds gives the full set of kinds that are counted.
char KindLetter(FrequentFamily family) {
  switch (family) {
    case FrequentFamily::Infractions: return 'D';
    case FrequentFamily::Minors: return 'T';
    case FrequentFamily::Directs: return 'A';
  }
  return 'D';
}

// Two capital letters naming a day of the year ("AA" names none).
bool IsDayOfYear(std::string_view code) {
  if (code.size() != 2 || code[0] < 'A' || code[0] > 'Z' || code[1] < 'A' || code[1] > 'Z') return false;
  // The first letter counts 25 days and the second single days: "BC" is 25 * 1 + 2 = 27, while
  // "AA" gives 0 and is refused.
  const int n = 25 * (code[0] - 'A') + (code[1] - 'A');
  return n >= 1 && n <= kLastDayNumber;
}

void FrequentAt(Printer& p, double x, const std::string& text) {
  p.CurrentX = x;
  PrintText(p, text);
}

void FrequentBlankLines(Printer& p, int n) {
  for (int i = 0; i < n; ++i) PrintLine(p, " ");
}

}  // namespace

std::string FamilyKinds(FrequentFamily family) {
  switch (family) {
    case FrequentFamily::Infractions: return "DM";
    case FrequentFamily::Minors: return "Tm";
    case FrequentFamily::Directs: return "A";
  }
  return {};
}

// Directs have ready-made lines in the site tables; for the other two families each line is put
// together from the code and its description.
std::vector<std::string> FrequentItemLines(ProgramState& s, FrequentFamily family) {
  std::vector<std::string> lines;
  const SiteTables& site = s.core.site;
  if (family == FrequentFamily::Directs) {
    for (const std::string& line : site.DirectInfractionLines) lines.push_back(" " + line);
    return lines;
  }
  std::string codes = family == FrequentFamily::Infractions ? site.InfractionCodes : site.MinorCodes;
  if (family == FrequentFamily::Infractions && s.core.sharing.ModSetActive) {
    // With the mod set active the list is cut at the first lower-case code, and whatever stands
    // behind it goes too: "ABcD" becomes "AB".
    std::size_t n = 0;
    while (n < codes.size() && codes[n] == AsciiUpper(codes[n])) ++n;
    codes.resize(n);
  }
  const char kind = KindLetter(family);
  for (const char code : codes) {
    if (code == '0') continue;
    // The sample entry needs only its kind and its code, which is the fourth character; two blanks
    // fill the places between.
    const HistoryEntry e(std::string(1, kind) + "  " + code);
    lines.push_back(std::string(" ") + code + " " + EntryDescription(s, e, code));
  }
  return lines;
}

// The visitor has two ways to end early: a blank kind is a normal end and keeps the count, a bad
// day code sets damaged and discards it.
std::optional<long> FrequentCount(ProgramState& s, const StudentRecord& r, const FrequentOptions& o) {
  const std::string kinds = FamilyKinds(o.family);
  long count = 0;
  bool damaged = false;
  WalkAnalysisHistory(s.core.extendFile, r.HistoryView(), [&](const HistoryEntry& e) {
    if (e.Kind() == ' ') return EntrySeen::EndsStudent;
    const std::string day = e.DayCode();
    // The day is tested before the kind and the item code, so a bad date in an entry this report
    // would not count still makes the student damaged.
    if (!IsDayOfYear(day)) {
      damaged = true;
      return EntrySeen::EndsStudent;
    }
    // Day codes are compared as text. That follows the calendar because both letters are capitals
    // and the first weighs more; both ends of the window are included.
    if (day >= o.window.fromCode && day <= o.window.toCode && HoldsChar(kinds, e.Kind()) && HoldsChar(o.codes, e.Code()))
      ++count;
    // Entries that were not counted are reported as examined too, because the walk judges the
    // order of later extension records by the last examined entry.
    return EntrySeen::Examined;
  });
  if (damaged) return std::nullopt;
  return count;
}

// The callback returns true to go on to the next student, also for one it leaves out, and false to
// end the scan. A caller must look at damagedRecord before it takes rows as complete.
FrequentScan ScanFrequent(ProgramState& s, const FrequentOptions& o) {
  FrequentScan scan;
  ScanReportStudents(s, "Scanning data and preparing list.", [&](std::uint32_t n, const StudentRecord& r) {
    const std::string flags = r.FlagRegister();
    if (HoldsChar(flags, 'W') || HoldsChar(flags, 'O') || r.GradeCode() == '#' || !HoldsChar(o.grades, r.GradeCode()))
      return true;
    const std::optional<long> count = FrequentCount(s, r, o);
    if (!count) {
      scan.damagedRecord = n;
      return false;
    }
    // A minimum of 0 lists each student who passes the flag and grade tests, even with nothing
    // counted.
    if (*count >= o.minimum) scan.rows.push_back({*count, r.Name(), n, RTrim(r.StudentID())});
    return true;
  });
  return scan;
}

std::string FrequentLine(const FrequentRow& row) {
  const std::string count = row.count > 0 ? RightAligned(row.count, 3) : std::string(3, ' ');
  return count + " " + CommaForm(row.storedName);
}

std::vector<FrequentRow> OppositeRows(ProgramState& s, const std::vector<FrequentRow>& listed) {
  // Indexed by record number, which starts at 1, hence the one extra place; a row whose number
  // lies beyond the table is ignored.
  std::vector<bool> onList(s.core.StudentCount + 1, false);
  for (const FrequentRow& row : listed)
    if (row.recordNo < onList.size()) onList[row.recordNo] = true;
  std::vector<FrequentRow> rows;
  ScanReportStudents(s, "Scanning data and preparing list.", [&](std::uint32_t n, const StudentRecord& r) {
    if (n >= onList.size() || !onList[n]) rows.push_back({0, r.Name(), n, RTrim(r.StudentID())});
    return true;
  });
  return rows;
}

std::size_t FreeFlagPlace(const std::string& flags) { return flags.find('?'); }

// Changes are gathered in a RecordImage and reach the file only with Commit, after all rows have
// been handled. Rows with a number outside the file or a changed name are skipped without being
// reported.
MarkOutcome MarkForExport(ProgramState& s, const std::vector<FrequentRow>& rows) {
  MarkOutcome out;
  if (s.core.RecordBufferReadOnly) {
    Tell(s, kReadOnlyMarkNotice, ui::MsgIcon::Exclamation);
    return out;
  }
  const StudentPass pass(s);
  RecordImage students(s.core.studentFile);
  for (const FrequentRow& row : rows) {
    if (row.recordNo == 0 || row.recordNo > students.Count()) continue;
    StudentRecord r(students.View(row.recordNo));
    if (r.Name() != row.storedName) continue;  // the file changed beneath the list
    std::string flags = r.FlagRegister();
    // A student who already carries the mark counts as marked, since the export group will hold
    // him as well.
    if (HoldsChar(flags, kExportMark)) {
      ++out.marked;
      continue;
    }
    const std::size_t place = FreeFlagPlace(flags);
    if (place == std::string::npos) {
      out.noFreePlace.push_back(CommaForm(r.Name()));
      continue;
    }
    // Only the first free place changes: "A?B?" becomes "A<B?", and the other flags keep their
    // positions.
    flags[place] = kExportMark;
    r.SetFlagRegister(flags);
    students.Write(row.recordNo, r.Bytes());
    ++out.marked;
  }
  try {
    students.Commit(s.fs);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation);
    // After a failed commit no mark counts and written stays false, but the names in noFreePlace
    // remain in the result.
    out.marked = 0;
    return out;
  }
  // A screen open on a marked student writes its buffer back later: it keeps the mark.
  for (const FrequentRow& row : rows)
    if (row.recordNo != 0 && row.recordNo == ShownStudent(s).recordNo)
      s.core.CurrentRecord.SetFlagRegister(StudentRecord(s.core.studentFile.Read(row.recordNo)).FlagRegister());
  out.written = true;
  return out;
}

std::string NoFreePlaceNotice(const std::vector<std::string>& names) {
  std::string text = "These students have no free place in their Flag Register, so they are not in the exported group:";
  for (const std::string& n : names) text += "\r" + n;
  return text;
}

std::string FrequentGradeLine(ProgramState& s, const std::string& grades) {
  std::string line = "Frequent Infractions";
  // All grades are recognised by number alone: the choice must be as long as the site's list and
  // hold no grade twice for this heading to be true.
  if (grades.size() == s.core.kvt.GradeCodes.size()) return line + " - All Grades";
  line += " - ";
  for (const char g : grades) line += GradeTextOf(s, std::string(1, g));
  return line + " Grade" + (grades.size() >= 2 ? "s" : "");
}

static std::optional<std::string> PrintFrequentListPages(ProgramState& s, const FrequentOptions& o,
                                                          const FrequentPrintTexts& texts) {
  // The scan is finished before the first line is printed, so an abort shows only at the end,
  // below the rows found up to then.
  const FrequentScan scan = ScanFrequent(s, o);
  Printer& p = s.host->printer();
  FrequentBlankLines(p, 4);
  SetSimplex(s, p);
  FrequentAt(p, 500, texts.gradeLine);
  PrintLine(p, "");
  FrequentAt(p, 500, "Students with " + texts.minimumBox + " or more infractions From: " + texts.from + " To: " + texts.to);
  PrintLine(p, "");
  PrintLine(p, " ");
  for (const auto& [code, text] : texts.items) {
    FrequentAt(p, 1200, std::string("   ") + code);
    FrequentAt(p, 2000, text);
    PrintLine(p, "");
  }
  PrintLine(p, "");
  PrintRuleLine(s, p);
  PrintLine(p, "");
  std::size_t number = 0;
  for (const FrequentRow& row : scan.rows) {
    // The test comes before the row number is raised, so numbering runs on across pages.
    if (p.CurrentY > s.core.kvt.PageBottom) {
      PageBreak(s, p, false);
      FrequentBlankLines(p, 4);
    }
    FrequentAt(p, 500, RightAligned(static_cast<long>(++number), 4) + ".");
    FrequentAt(p, 1200, RightAligned(row.count, 4));
    FrequentAt(p, 2000, CommaForm(row.storedName));
    PrintLine(p, "");
  }
  std::optional<std::string> damaged;
  // Record 0 means no damage. This case comes first, so an aborted scan without rows is not
  // reported as an empty result.
  if (scan.damagedRecord != 0) {
    damaged = StudentRecord(s.core.studentFile.Read(scan.damagedRecord)).NameTrimmed();
    FrequentAt(p, 2000, "Printing Aborted.");
    PrintLine(p, "");
  } else if (scan.rows.empty()) {
    FrequentAt(p, 2000, "No entries found of this type within this date range.");
    PrintLine(p, "");
  }
  p.EndDoc();
  return damaged;
}

std::optional<std::string> PrintFrequentList(ProgramState& s, const FrequentOptions& o, const FrequentPrintTexts& texts) {
  // Filled from inside the print job; it stays empty when the list is whole, and also when the
  // pages were not run.
  std::optional<std::string> damaged;
  PrintJob(s, PrintTitle{"Frequent Infractions"}, [&] { damaged = PrintFrequentListPages(s, o, texts); });
  return damaged;
}

}  // namespace kvt
