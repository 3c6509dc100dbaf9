/*
 * Chooses the students who get award slips and prints the slips, up to five to a page on the test
 * page. AwardBatchEntries filters the student file and returns sorted text entries, each a staff
 * code followed by the record number plus 1000. PrintAwardBatch cuts those entries apart again,
 * has the slips placed by code and reads each student afresh. Both steps may update a student's
 * standing, so the record's bytes are taken beforehand and it is written back when they differ.
 */
#include "printing/awards/AwardPrint.h"

#include <algorithm>

#include "core/services/PrintJob.h"
#include "core/settings/FullNetworking.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StaffLookup.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/PageHelpers.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "printing/standing/StandingOfRecord.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kAwardBig = 14;
constexpr double kAwardSmall = 12;

std::string AwardStaffCode(const ProgramState& s, const StudentRecord& r, bool byRoll) {
  const std::string key = byRoll ? r.RollKey() : r.AdvisorKey();
  // A key without a staff entry is shown between exclamation marks, as "!07!" for 07, so the slip
  // is still printed.
  return StaffCodeOfKey(s.core.StaffTable, key).value_or("!" + key + "!");
}

std::string LeadTrimmed(const std::string& text) {
  std::size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  return text.substr(b);
}

// One or two lines of a slip's text; a text of one line is closed by its
// dashes.
void PrintAwardText(ProgramState& s, Printer& p, const std::string& text, const char* dashes) {
  const std::size_t brk = text.find_first_of("\r\n");
  if (brk == std::string::npos) {
    PrintCentred(s, p, RTrim(text));
    PrintCentred(s, p, dashes);
    return;
  }
  // A "\r\n" pair counts as one break: in "Good\r\nwork" brk is 4 and the second line starts at 6.
  std::size_t rest = brk + (text.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
  PrintCentred(s, p, text.substr(0, brk));
  std::string second = text.substr(rest);
  while (!second.empty() && (second.back() == '\r' || second.back() == '\n')) second.pop_back();
  PrintCentred(s, p, RTrim(second));
}

bool IsAllStarRecord(ProgramState& s, const StudentRecord& r, bool ignoreRestarts) {
  return IsAllStar(r.History(), s.core.site.MinorCodes, s.core.site.MinorDemerits, ignoreRestarts);
}

}  // namespace

std::string WithDemeritTotal(const std::string& text, long total) {
  const std::size_t at = text.find("][tdm");
  if (at == std::string::npos) return text;
  // The marker is five characters long, hence at + 5, and the first one found is replaced. With a
  // total of 12, "Total: ][tdm" becomes "Total: 12".
  return text.substr(0, at) + std::to_string(total) + text.substr(at + 5);
}

void StartAwardRun(ProgramState& s, Printer& p) {
  PrintTopMargin(p);
  PrintSetup(s, p);
  // Set last, so the first slip starts from 0 wherever the two calls left the position.
  p.CurrentY = 0;
}

void PrintAwardSlip(ProgramState& s, Printer& p, const AwardRun& run, int slot, StudentOnFile& student) {
  CoreState& c = s.core;
  const StudentRecord& r = student.record;
  p.CurrentY += 120;
  p.Font.size = kAwardBig;
  p.CurrentX = 0;
  p.Print(AwardStaffCode(s, r, run.settings.byRoll), false);
  PrintCentredText(s, p, SwappedNameOrder(r.NameTrimmed()));
  PrintRight(s, p, run.slipDate);
  // Copied before LevelOf gets the record, as WriteWhenChanged needs the earlier bytes to compare
  // with.
  const std::string before = r.Bytes();
  std::string title = LevelOf(s, student.record).levelTitle;
  WriteWhenChanged(s, student, before);
  if (run.settings.levels[0] && IsAllStarRecord(s, r, run.ignoreRestarts)) title = c.site.LevelTitles[0];
  PrintCentred(s, p, LeadTrimmed(title));
  const long total = CountDemerits(s, r);
  p.Font.size = kAwardSmall;
  PrintAwardText(s, p, WithDemeritTotal(run.settings.smallText, total), "-----");
  p.Font.size = kAwardBig;
  PrintAwardText(s, p, WithDemeritTotal(run.settings.largeText, total), "---");
  p.Font.size = kAwardSmall;
  PrintCentred(s, p, SchoolNameShown(s));
  p.Print(" ", true);
  // The rule's place depends on the slot and not on where the text ended, which keeps the slips
  // equally high. With a height of 16200, slot 2 ends at 15000 * 2 / 5 = 6000.
  p.CurrentY = (p.ScaleHeight() - 1200) * slot / 5;
  p.CurrentX = 0;
  PrintRuleLine(s, p);
}

std::vector<std::string> AwardBatchEntries(ProgramState& s, const AwardRun& run, const AwardBatchChoice& choice) {
  CoreState& c = s.core;
  std::vector<std::string> entries;
  const StudentPass pass(s);
  // Stopping at 8999 keeps 1000 + n at four digits, which the code that takes entries apart relies
  // on.
  for (std::uint32_t n = 1; n <= c.StudentCount && n <= 8999; ++n) {
    StudentOnFile student = ReadStudent(s, n);
    StudentRecord& r = student.record;
    // No list means no restriction, but a list that is present and empty lets nobody through. For
    // trackKeys below, empty means all.
    if (choice.importedIds &&
        std::find(choice.importedIds->begin(), choice.importedIds->end(), RTrim(r.StudentID())) ==
            choice.importedIds->end())
      continue;
    if (!choice.trackKeys.empty() &&
        std::find(choice.trackKeys.begin(), choice.trackKeys.end(), r.AdvisorKey()) == choice.trackKeys.end())
      continue;
    const std::string flags = r.FlagRegister();
    if (flags.find('O') != std::string::npos || flags.find('W') != std::string::npos) continue;
    if (choice.grades.find(r.GradeCode()) == std::string::npos) continue;
    const std::string asRead = r.Bytes();
    // A student whose standing cannot be updated is passed over before anything is written.
    if (!UpdateStanding(s, r)) continue;
    const LevelStanding standing = LevelOf(s, r);
    WriteWhenChanged(s, student, asRead);
    // Level 0 is decided from the history, levels 1 to 4 by comparing titles. The loop ends at the
    // first match, so a student has one entry at most.
    bool taken = run.settings.levels[0] && IsAllStarRecord(s, r, run.ignoreRestarts);
    for (std::size_t level = 1; level <= 4 && !taken; ++level)
      taken = run.settings.levels[level] && LeadTrimmed(standing.levelTitle) == c.site.LevelTitles[level];
    if (taken) entries.push_back(AwardStaffCode(s, r, run.settings.byRoll) + " " + std::to_string(1000 + n));
  }
  // Ignoring case brings equal codes together, and the number at the end then puts them in record
  // order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const std::string& a, const std::string& b) { return AsciiLower(a) < AsciiLower(b); });
  return entries;
}

std::uint32_t AwardEntryRecord(const std::string& entry) {
  if (entry.size() < 4) return 0;
  // "AB 1023" gives record 23. The last four characters must be digits, since std::stoul throws
  // when it finds no number.
  return static_cast<std::uint32_t>(std::stoul(entry.substr(entry.size() - 4))) - 1000u;
}

static void PrintAwardBatchPages(ProgramState& s, const AwardRun& run, const std::vector<std::string>& entries,
                     const std::function<void(std::size_t)>& progress) {
  if (entries.empty()) return;
  Printer& p = s.host->printer();
  std::vector<std::string> codes;
  // Cuts off the space and the four digits, "AB 1023" to "AB", so entries must have the form
  // AwardBatchEntries builds.
  for (const std::string& e : entries) codes.push_back(e.substr(0, e.size() - 5));
  const std::vector<AwardPlacement> placed = PlaceAwardSlips(codes, s.core.site.SaveTimeMode);
  StartAwardRun(s, p);
  for (std::size_t n = 0; n < entries.size(); ++n) {
    // A new document needs the whole setup again, while a new page needs just its top margin.
    if (placed[n].before == AwardBreak::NewDocument) {
      p.EndDoc();
      SetSimplex(s, p);
      StartAwardRun(s, p);
    } else if (placed[n].before == AwardBreak::NewPage) {
      p.NewPage();
      PrintTopMargin(p);
    }
    StudentOnFile student = ReadStudent(s, AwardEntryRecord(entries[n]));
    PrintAwardSlip(s, p, run, placed[n].slot, student);
    if (progress) progress(n + 1);
  }
  p.EndDoc();
}

bool PrintAwardBatch(ProgramState& s, const AwardRun& run, const std::vector<std::string>& entries,
                     const std::function<void(std::size_t)>& progress) {
  return PrintJob(s, PrintTitle{"Award Slips"}, [&] { PrintAwardBatchPages(s, run, entries, progress); });
}

static void PrintAwardTestPagePages(ProgramState& s, const AwardRun& run) {
  Printer& p = s.host->printer();
  StartAwardRun(s, p);
  // Here n is both the record number and the slot, so the first five records fill one page without
  // any of the batch filters.
  for (std::uint32_t n = 1; n <= 5 && n <= s.core.StudentCount; ++n) {
    StudentOnFile student = ReadStudent(s, n);
    const std::string asRead = student.record.Bytes();
    if (UpdateStanding(s, student.record)) WriteWhenChanged(s, student, asRead);
    PrintAwardSlip(s, p, run, static_cast<int>(n), student);
  }
  p.EndDoc();
}

bool PrintAwardTestPage(ProgramState& s, const AwardRun& run) {
  return PrintJob(s, PrintTitle{"Award Slip Test Page"}, [&] { PrintAwardTestPagePages(s, run); });
}

}  // namespace kvt
