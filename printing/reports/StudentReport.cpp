/*
 * Prints one student's history as a print job of its own. PrintDayReport runs a DayReport inside
 * PrintJob: the heading comes first, then a row for each listed entry with its note, then the end
 * block and the footer. The heading works out the student's level and may change marks in the
 * caller's record, while the rows are listed from a copy taken before that. Font, position and
 * page count carry over from step to step, so the printing order matters.
 */
#include "printing/reports/StudentReport.h"

#include <algorithm>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/lookup/GradeText.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StudentIdPath.h"
#include "core/services/PrintJob.h"
#include "data/StudentOnFile.h"
#include "core/services/MasterLog.h"
#include "core/services/PageHelpers.h"
#include "core/services/Text.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "printing/reports/ReportEntries.h"
#include "printing/reports/ReportNotes.h"
#include "core/standing/LevelProjection.h"
#include "printing/standing/StandingOfRecord.h"
#include "core/standing/PointsStanding.h"
#include "core/records/VideoLabels.h"
#include "core/records/HistoryRow.h"
#include "core/records/NoteFiles.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kReportPoints = 12;
constexpr double kReportNamePoints = 14;
constexpr double kBoldMarkX = 16, kReportDateX = 150, kReportStaffX = 820, kReportTypeX = 1500;
constexpr double kConsTitleX = 3200, kConsX = 3300, kDescriptionX = 4000;
constexpr double kNoteX = 1500;
constexpr std::size_t kNoteLines = 3;
constexpr const char* kBoldMark = "\xbb";  // », Windows-1252

bool ReportOnCurrentData(const ProgramState& s) { return s.core.dataYear.IsCurrent(); }

// The queue shows the kind of report, never the student's name.
PrintTitle ReportJobTitle(const std::string& title) {
  const std::string kind = Trim(title);
  return {kind.empty() ? "Student Report" : "Student Report - " + kind};
}

void PrintReportLeftAndRight(ProgramState& s, Printer& p, const std::string& left, const std::string& right) {
  PrintText(p, left);
  PrintRight(s, p, right);
}

// The first character among the first five flags that the switch knows decides the text: "+6"
// passes over the plus and gives the sixth tardy, while a 1 to 4 ends the search at once, even
// with a 5 behind it.
std::string ReportTardyCountText(const std::string& flags) {
  for (std::size_t i = 0; i < 5 && i < flags.size(); ++i) {
    switch (flags[i]) {
      case '5': return " - Fifth Tardy";
      case '6': return " - Sixth Tardy";
      case '*': return " - More than six tardies";
      case '1': case '2': case '3': case '4': return " - check number of tardies ???";
      default: break;
    }
  }
  return " - check number of tardies ???";
}

std::string ReportGradeLine(ProgramState& s, char code) {
  const bool northAmerica = s.core.CANADA || s.core.USA;
  if (code == 'K' && northAmerica) return "Kindergarten";
  if (!HoldsChar("K123456789ABCDE", code)) return "Grade Unknown -- Use Alter a Student record to enter grade level.";
  const std::string text = GradeTextOf(s, std::string(1, code));
  if (s.core.sharing.ModSetActive) return text;
  return text + (northAmerica ? " Grade" : " Year");
}

// A '+' among the flags wins over both ways of counting. With points on, the count runs down from
// 20: 5 demerits give "15 Points", 20 give "0 Points" and 21 give "Less than zero points". The
// total in brackets is added to whichever text was chosen.
std::string ReportStandingText(ProgramState& s, const StudentRecord& r, long demerits) {
  std::string text;
  if (HoldsChar(r.FlagRegister(), '+')) {
    text = "Currently Locked on:";
  } else if (PointsStandingOn(s)) {
    text = 20 - demerits < 0 ? "Less than zero points" : std::to_string(20 - demerits) + " Points";
  } else {
    text = demerits < 99 ? std::to_string(demerits) + " Demerits" : "More than 99 demerits";
  }
  if (s.core.kvt.ShowTotalDemerits) text += " [" + std::to_string(CountDemerits(s, r)) + " total]";
  return text;
}

std::string ReportOwedStageTitle(const ProgramState& s, const StudentRecord& r) {
  // Only an odd consequence byte leads to a stage: 5 has its low bit set and asks
  // HighestConsequence, 4 falls back to row 0 of the table.
  const int stage = (r.ConsequenceByte() & 1) != 0 ? HighestConsequence(r) : 0;
  return s.core.site.ConsequenceTable[static_cast<std::size_t>(stage)][0];
}

// The student's note names and time-and-location lines.
struct ReportFiles {
  std::string noteFolder;  // with its separator; "" when notes are not used
  std::vector<std::string> noteNames;
  std::vector<std::string> tnlLines;
};

ReportFiles ReportFilesOf(ProgramState& s, const StudentRecord& r) {
  ReportFiles f;
  const auto id = StudentIdPathComponent(r.StudentID());
  if (!id) return f;
  std::string tnl = s.core.sharing.SharedFolder();
  if (!tnl.empty() && tnl.back() != '\\') tnl += '\\';
  tnl += "TnL" + YearFolderName(s) + "\\" + *id + ".txt";
  if (s.fs.FileExists(tnl)) f.tnlLines = ReadBoundedLines(s.fs, tnl, kOutsideTextLimit);
  // The root has to end in a separator: the student's folder is built on it as it stands, and only
  // then is the last character dropped for the folder test.
  std::string root = NotesRoot(s);
  const std::string folder = root + *id;
  root.pop_back();
  if (!s.fs.FolderExists(root) || !s.fs.FolderExists(folder)) return f;
  f.noteFolder = folder + "\\";
  for (const std::string& name : s.fs.List(f.noteFolder + "*")) f.noteNames.push_back(name.substr(0, 12));
  return f;
}

class DayReport {
 public:
  DayReport(ProgramState& s, StudentRecord& record, const std::string& title)
      : s_(s), p_(s.host->printer()), record_(record), title_(title) {}

  void Run() {
    // The entries are listed from the record as given; the heading's level
    // may change its marks on the way.
    const StudentRecord record = record_;
    files_ = ReportFilesOf(s_, record);
    ReportWalkOptions o;
    o.windowDays = s_.printing.ReportWindowDays;
    o.showAll = s_.recordScreen.ShowAll;
    o.current = ReportOnCurrentData(s_);
    // The tardyBold option needs both the tardy title and the file TardyMethod.txt. The 999 it
    // brings goes to the listing alone; endLine_ is still worded from the window the caller set.
    o.tardyBold = title_ == kTardyReportTitle && s_.fs.FileExists("TardyMethod.txt");
    if (o.tardyBold) o.windowDays = 999;
    // The dates are cut out of the title by position: 6 characters of "From: ", 5 of start date, 4
    // of " to " and 5 of end date. That puts the second date at 15 and makes 20 the shortest title
    // that holds both, so DateRangeTitle must keep its wording.
    if (o.windowDays == kDateRangeDays && title_.size() >= 20) {
      o.rangeStart = DateCode(s_, title_.substr(6, 5));
      o.rangeEnd = DateCode(s_, title_.substr(15, 5));
    }
    const long window = s_.printing.ReportWindowDays;
    endLine_ = window < kFullReportDays ? "end of  " + std::to_string(window) + " day report" : "end of report";

    std::string first = title_;
    PrintStudentReport(s_, record_, first);
    const ReportListing listing = ListReportEntries(s_, record, o);
    if (listing.walk.Damaged())
      WriteMasterLog(s_, "The history of " + record.NameTrimmed() + " breaks off; the report lists what was read");
    for (const ReportEntry& e : listing.entries) Entry(e);
    EndBlock();
    p_.Font.bold = false;
    PrintPageFooter(s_, p_, pages_ > 0 ? pages_ + 1 : 0, true);
  }

 private:
  void Entry(const ReportEntry& e) {
    const ReportColumns c = ReportColumnsOf(s_, e.entry, files_.tnlLines);
    p_.Font.size = kReportPoints;
    p_.Font.bold = e.bold;
    if (e.bold) {
      p_.CurrentX = kBoldMarkX;
      PrintText(p_, kBoldMark);
    }
    At(kReportDateX, c.date);
    At(kReportStaffX, c.staff);
    At(kReportTypeX, c.type);
    if (c.bracketed) {
      At(kConsX, "(" + std::string(1, c.cons) + ") ");
    } else {
      // Without a bracket the character moves right by the width of one, measured in the font
      // already set for the row, so both kinds line up in the column.
      At(kConsX + p_.TextWidth("("), std::string(1, c.cons));
    }
    legend_ += c.cons;
    At(kDescriptionX, c.description);
    if (e.bold && s_.core.kvt.PrintDemerits == "yes") {
      PrintRight(s_, p_, c.right);
    } else {
      PrintLine(p_, "");
    }
    // The page is changed before the note is printed, so a row near the bottom has its note under
    // the heading of the next page.
    if (p_.CurrentY > kReportContinueY) ContinuePage();
    Note(e);
  }

  void At(double x, const std::string& text) {
    p_.CurrentX = x;
    PrintText(p_, text);
  }

  // The count goes up before the footer so that the first page's footer gets 1. The heading
  // receives title_ itself, where Run passed a copy: on a full report the first continued page
  // stores the extended title there, later pages no longer match kFullReportTitle, and nothing is
  // added twice.
  void ContinuePage() {
    p_.Font.bold = false;
    PrintLine(p_, "continued next page ...");
    ++pages_;
    PrintPageFooter(s_, p_, pages_, false);
    PrintStudentReport(s_, record_, title_);
  }

  void Note(const ReportEntry& e) {
    if (files_.noteFolder.empty()) return;
    const auto name = NoteNameOfEntry(files_.noteNames, std::string(e.entry.Text()));
    if (!name || name->size() < 3) return;
    const std::string ext = name->substr(name->size() - 3);
    const NoteDecision d = DecideNote(ext, s_.fs.FileExists("AlwaysPrintComments.txt"), e.bold);
    if (d.print) PrintNote(files_.noteFolder + *name);
    if (d.renameTo) Rename(*name, *d.renameTo);
  }

  // Swaps the last three characters of the name, so with "txt" a note AB12.prn becomes AB12.txt.
  // The name list is updated only after the file was renamed, which lets a later entry with the
  // same note find it; after a FileError the old name stands and the report goes on.
  void Rename(const std::string& name, const std::string& ext) {
    const std::string renamed = name.substr(0, name.size() - 3) + ext;
    // A note of that name already there is never written over.
    if (s_.fs.FileExists(files_.noteFolder + renamed)) return;
    try {
      s_.fs.Rename(files_.noteFolder + name, files_.noteFolder + renamed);
      for (std::string& n : files_.noteNames)
        if (n == name) n = renamed;
    } catch (const FileError& err) {
      WriteMasterLog(s_, "The note " + files_.noteFolder + name + " was not renamed: " + err.what());
    }
  }

  void PrintNote(const std::string& path) {
    std::vector<std::string> lines;
    try {
      lines = ReadBoundedLines(s_.fs, path, kOutsideTextLimit);
    } catch (const FileError&) {
      return;  // a note that cannot be read adds nothing
    }
    p_.Font.bold = false;
    const double width = s_.core.kvt.PageWidth - kNoteX;
    const auto measure = [this](const std::string& t) { return p_.TextWidth(t); };
    for (const std::string& line : WrapNoteText("[Comment] " + JoinNoteLines(lines), width, measure, kNoteLines)) {
      p_.CurrentX = kNoteX;
      PrintLine(p_, line);
      if (p_.CurrentY > s_.core.kvt.PageBottom) {
        p_.NewPage();
        PrintLine(p_, " ");
        PrintLine(p_, " ");
      }
    }
  }

  void EndBlock() {
    const KvtSettings& k = s_.core.kvt;
    // SignatureMode governs the whole end block: 1 prints it for any title, -1 for titles with "30
    // day" in them, and other values leave out the legend and the end line too.
    if (!(k.SignatureMode == 1 || (k.SignatureMode == -1 && title_.find("30 day") != std::string::npos))) return;
    p_.Font.size = kReportPoints;
    int items = 0;
    if (HoldsChar(k.SpecialRequest, 'e') && legend_.find_first_not_of(' ') != std::string::npos) {
      PrintLine(p_, " ");
      PrintText(p_, "Cons. Legend:");
      const auto& table = s_.core.site.ConsequenceTable;
      // Walking this fixed string rather than legend_ lists each character once and in order,
      // however often the rows used it. The '@' takes its text from row 1, a digit from the row of
      // its own number, so '3' reads row 3.
      for (const char d : std::string("@1234567")) {
        if (!HoldsChar(legend_, d)) continue;
        const std::string item = d == '@' ? " @=Non-progressive " + table[1][1]
                                          : " " + std::string(1, d) + " = " + table[static_cast<std::size_t>(d - '0')][1];
        ++items;
        if (items % 2 == 0) {
          PrintLine(p_, item);
        } else {
          PrintText(p_, item);
        }
      }
    }
    p_.Font.bold = false;
    const double bottom = k.PageBottom;
    // The end line is printed only if it fits above the signature block. With PageBottom at 14000
    // it needs a CurrentY under 13056, and the block starts at 13296. Without that room, a legend
    // line left open by an odd item is still ended.
    if (p_.CurrentY < bottom - 944) {
      PrintLine(p_, items % 2 == 1 ? " " + endLine_ : endLine_);
    } else if (items % 2 == 1) {
      PrintLine(p_, "");
    }
    if (!ReportOnCurrentData(s_)) return;
    if (p_.CurrentY > bottom - 704) {
      // The legend reached the block's place: the block goes on a page of its own.
      ++pages_;
      PrintPageFooter(s_, p_, pages_, false);
    }
    p_.CurrentX = 0;
    p_.CurrentY = bottom - 704;
    PrintLine(p_, "**********************");
    PrintReportLeftAndRight(s_, p_, "Return with Parent's Signature?    [  ] no [  ] yes:________________________________",
                     "date: ___________________");
  }

  ProgramState& s_;
  Printer& p_;
  StudentRecord& record_;
  std::string title_;
  ReportFiles files_;
  std::string endLine_;
  std::string legend_;  // every consequence character printed
  int pages_ = 0;       // continuation pages counted
};

}  // namespace

std::string DateRangeTitle(const std::string& start, const std::string& end) {
  return "From: " + start + " to " + end;
}

void PrintStudentReport(ProgramState& s, StudentRecord& record, std::string& title) {
  Printer& p = s.host->printer();
  CoreState& c = s.core;
  const StudentRecord& r = record;
  const bool current = ReportOnCurrentData(s);
  PrintSetup(s, p);
  p.Font.bold = false;
  p.Font.size = kReportPoints;
  if (title == kTardyReportTitle) {
    PrintText(p, "Tardy Report for " + c.site.PrincipalTitle);
    PrintLine(p, ReportTardyCountText(r.FlagRegister()));
  }
  p.Font.size = kReportNamePoints;
  PrintReportLeftAndRight(s, p, SwappedNameOrder(r.Name()), current ? c.dt : DataYearLabel(c.dataYear));
  p.Font.size = kReportPoints;
  PrintReportLeftAndRight(s, p, r.Phone(), RTrim(StaffTextOfKey(s, r.RollKey())) + " - roll room");
  PrintReportLeftAndRight(s, p, current ? ReportOwedStageTitle(s, r) : "", RTrim(StaffTextOfKey(s, r.AdvisorKey())) + " - advisor");
  std::string standing;
  LevelStanding levelStanding;  // another year's data shows no level
  if (current) {
    // LevelOf may change the record's marks, and r refers to the same record: the tardy count and
    // the owed stage above read them as they came, the standing and the lock test below as LevelOf
    // left them.
    levelStanding = LevelOf(s, record);
    standing = ReportStandingText(s, r, levelStanding.demerits);
  }
  PrintReportLeftAndRight(s, p, standing, ReportGradeLine(s, r.GradeCode()));
  std::string backOn = " ";
  // A student on level One has no day back; a history that projects none
  // leaves no earlier student's day behind.
  if (current && !HoldsChar(r.FlagRegister(), '+') && levelStanding.demerits > 0 && levelStanding.levelDigit != "4") {
    const std::string day = BackOnLevelOneDate(s, r).value_or("n/a");
    if (day != "n/a") backOn = "Could be back on " + c.site.LevelTitles[1] + " on " + day;
  }
  const std::string& shown = levelStanding.levelTitle;
  // For an empty or all-blank title the search gives npos, on which substr would throw; the min
  // turns that into an empty level text.
  const std::string level = current ? shown.substr(std::min(shown.size(), shown.find_first_not_of(' '))) : "";
  PrintReportLeftAndRight(s, p, level, backOn);
  PrintLine(p, " ");
  if (title == kFullReportTitle) {
    if (!current) {
      title += " " + DataYearLabel(c.dataYear);
    } else {
      // Digits sort above '-' in ASCII and blanks below it, so a restart code beginning with a
      // digit passes, while an empty one, blanks or "--" fall back to DataSince. ShowAll passes
      // over the restart altogether.
      const bool restart = !s.recordScreen.ShowAll && r.RestartSince() > "--";
      title += " (data collected since " + DateCode(s, restart ? r.RestartSince() : r.DataSince()) + ")";
    }
  }
  const double lead = Val(title.substr(0, 2));
  if (lead == 0 || title.starts_with("30")) PrintLine(p, title);
  PrintLine(p, " ");
  const double rule = p.CurrentY - 32;
  p.Line(0, rule, c.kvt.PageWidth, rule, kBlack);
  if (title.find("Note") != std::string::npos) return;
  p.CurrentY = rule + 32;
  const std::pair<double, const char*> heads[] = {{kReportDateX, "date"}, {kReportStaffX, "staff"},
                                                  {kReportTypeX, "type"}, {kConsTitleX, "cons"},
                                                  {kDescriptionX, "description"}};
  for (const auto& [x, text] : heads) {
    p.CurrentX = x;
    PrintText(p, text);
  }
  // A title ending in a number, such as a date range that ends in 15, gets no heading over the
  // right-hand column.
  const std::string tail = title.size() >= 2 ? title.substr(title.size() - 2) : title;
  if (c.kvt.PrintDemerits == "yes" && Val(tail) == 0) {
    PrintRight(s, p, " current demerits");
  } else {
    PrintLine(p, "");
  }
  // Clear of the headings' descent on the printer at hand, as the rule over
  // them is clear of their tops: the font may be deeper than 240 twips.
  const double under = std::max(rule + 240, p.CurrentY + 32);
  p.Line(0, under, c.kvt.PageWidth, under, kBlack);
  p.CurrentY = under + 32;
  p.CurrentX = 0;
}

bool PrintDayReport(ProgramState& s, StudentRecord& record, const std::string& title) {
  return PrintJob(s, ReportJobTitle(title), [&] { DayReport(s, record, title).Run(); });
}

bool PrintDayReport(ProgramState& s, StudentOnFile& student, const std::string& title) {
  // The bytes are kept from before the printing because the heading changes student.record in
  // place. The comparison is made whether or not the report printed, as the marks may have changed
  // either way.
  const std::string asGiven = student.record.Bytes();
  const bool printed = PrintDayReport(s, student.record, title);
  WriteWhenChanged(s, student, asGiven);
  return printed;
}

}  // namespace kvt
