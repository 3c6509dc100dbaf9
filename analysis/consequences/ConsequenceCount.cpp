/*
 * Counts how often each consequence step occurs in the chosen students' histories, and prints the
 * result as a table with a legend. CountConsequences first marks which rows are active, then
 * collects each student's steps in a tally of their own and folds it into the shared rows, which
 * is what makes the spread over students possible. PrintConsequenceTable takes those counts with
 * captions made ready by the caller and runs the page routine inside PrintJob. RowStep links a row
 * number to the character stored in an entry.
 */
#include "analysis/consequences/ConsequenceCount.h"

#include "analysis/CountLines.h"
#include "analysis/HistoryWalk.h"
#include "analysis/ReportScan.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/UserTalk.h"
#include "data/StudentRecord.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kColumnAt[] = {5000, 6000, 7000, 8000, 9000, 10000, 11000};


// "12" becomes two blanks and 12; four or more characters stay whole, so 12345 comes out one
// character wider than the rest.
std::string CountRight4(const std::string& text) {
  return text.size() < 4 ? std::string(4 - text.size(), ' ') + text : text;
}

void CountColumn(Printer& p, double x, const std::string& text) {
  p.CurrentX = x;
  PrintText(p, text);
}

}  // namespace

char RowStep(int row) { return row == kDoOnceRow ? '!' : static_cast<char>('1' + row); }

bool DoOnceKept(ProgramState& s) { return s.fs.FileExists(s.core.sharing.SharedFolder() + "DoOnce.dat"); }

ConsequenceCounts CountConsequences(ProgramState& s, const std::string& grades, const DayWindow& window,
                                    bool doOnce) {
  ConsequenceCounts counts;
  // Stage titles start at index 1 of the table, so row 0 of the counts takes stage 1.
  for (std::size_t r = 0; r < 7; ++r) counts.rows[r].active = !s.core.site.ConsequenceTable[r + 1][0].empty();
  counts.rows[kDoOnceRow].active = doOnce;
  const bool wordSet = s.core.sharing.ModSetActive;
  ScanReportStudents(s, "Counting consequences", [&](std::uint32_t, const StudentRecord& r) {
    const char grade = r.GradeCode();
    if (grade == '#' || grade == '^' || !HoldsChar(grades, grade)) return true;
    std::array<long, kConsequenceRows> mine{};
    WalkAnalysisHistory(s.core.extendFile, r.HistoryView(), [&](const HistoryEntry& e) {
      // While ModSetActive is on, a 'T' entry counts as an infraction entry, 'D'.
      const char kind = wordSet && e.Kind() == 'T' ? 'D' : e.Kind();
      const std::string day = e.DayCode();
      if (kind != 'D' || day > window.toCode || day < window.fromCode) return EntrySeen::Examined;
      // '@' counts as the first step. A step that matches no row is passed over.
      const char step = e.Text()[4] == '@' ? '1' : e.Text()[4];
      for (int row = 0; row < kConsequenceRows; ++row)
        if (step == RowStep(row)) mine[static_cast<std::size_t>(row)] += 1;
      return EntrySeen::Examined;
    });
    // A student with 5 of a step adds 5 to c, 1 to ky and 1 to byStudents[4]; one with none adds
    // only to byStudents[0]. The five cells of an active row therefore sum to the number of
    // students counted.
    for (std::size_t row = 0; row < kConsequenceRows; ++row) {
      ConsequenceRow& c = counts.rows[row];
      if (!c.active) continue;
      c.c += mine[row];
      if (mine[row] > 0) c.ky += 1;
      c.byStudents[static_cast<std::size_t>(std::min<long>(mine[row], 4))] += 1;
    }
    return true;
  });
  for (std::size_t row = 0; row < 7; ++row) counts.stageTotal += counts.rows[row].c;
  return counts;
}

std::string FittedTitle(const std::string& title, double labelWidth,
                        const std::function<double(const std::string&)>& width) {
  // With 10 units a character and a label of 100 the limit is 95, so the cut stops at 7 letters
  // and three dots, 100 wide. A title of just 7 letters is returned whole, as is one that never
  // passes the limit.
  for (std::size_t n = 0; n <= title.size(); ++n) {
    const std::string cut = title.substr(0, n) + "...";
    if (width(cut) > labelWidth * 0.95) return n == title.size() ? title : cut;
  }
  return title;
}

static void PrintConsequenceTablePages(ProgramState& s, const ConsequenceCounts& counts, const ConsequencePrintTexts& texts) {
  Printer& p = s.host->printer();
  p.Font.size = 14;
  p.CurrentY = 500;
  CountColumn(p, 1000, s.core.School);
  PrintLine(p, "");
  CountColumn(p, 1000, "Quorin Level System Consequence Count");
  PrintLine(p, "");
  p.Font.size = 10;
  CountColumn(p, 1000, "From: " + texts.from);
  PrintLine(p, "  To: " + texts.to);
  SetSimplex(s, p);
  std::string grades;
  for (const std::string& g : texts.gradeCaptions) grades += (grades.empty() ? "" : " - ") + g;
  CountColumn(p, 1000, "Reporting data from ");
  PrintLine(p, grades + " grade" + (texts.gradeCaptions.size() > 1 ? "s" : ""));
  // The blanks CountRight4 puts in front line up the digits only in a monospaced font; the name
  // kept here is put back before EndDoc.
  const std::string font = p.Font.name;
  p.Font.name = "courier new";
  p.Font.bold = true;
  PrintLine(p, "");
  PrintLine(p, "");
  CountColumn(p, 1000, "Consequence");
  for (int k = 0; k < 7; ++k) CountColumn(p, kColumnAt[k], CountRight4(kCountHeadings[k]));
  PrintLine(p, "");
  p.Line(1000, p.CurrentY + 40, 11500, p.CurrentY + 40, kBlack);
  PrintLine(p, "");
  p.Font.bold = false;
  for (std::size_t row = 0; row < kConsequenceRows && counts.rows[row].active; ++row) {
    const ConsequenceRow& r = counts.rows[row];
    CountColumn(p, 1000, texts.captions[row]);
    const long cells[] = {r.c, r.ky, r.byStudents[0], r.byStudents[1], r.byStudents[2], r.byStudents[3], r.byStudents[4]};
    for (int k = 0; k < 7; ++k) CountColumn(p, kColumnAt[k], CountRight4(std::to_string(cells[k])));
    PrintLine(p, "");
  }
  PrintLine(p, "");
  p.Line(1000, p.CurrentY, 11500, p.CurrentY, kBlack);
  PrintLine(p, "");
  PrintLine(p, "");
  for (int i = 0; i < 7; ++i) {
    p.Font.bold = true;
    const std::string key = std::string("   ") + kLegendKeys[i];
    CountColumn(p, 1000, key.substr(key.size() - 4) + " ");
    p.Font.bold = false;
    PrintLine(p, kLegendTexts[i]);
  }
  p.Font.name = font;
  p.EndDoc();
  Tell(s, "Your report has been sent to the printer.", ui::MsgIcon::Information, "KVT Data Analysis");
}

bool PrintConsequenceTable(ProgramState& s, const ConsequenceCounts& counts, const ConsequencePrintTexts& texts) {
  return PrintJob(s, PrintTitle{"Consequence Count"}, [&] { PrintConsequenceTablePages(s, counts, texts); });
}

}  // namespace kvt
