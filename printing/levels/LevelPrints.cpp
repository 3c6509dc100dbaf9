/*
 * Prints the level table in landscape and the level lists, each as a job that PrintJob runs
 * through a callback. Both take their figures from a LevelTable built beforehand, where column 0
 * covers all grades and the grade at index i of gradeCodes has column i + 1. The table is printed
 * straight from the counts. A list takes the record numbers of one level, reads those students
 * again, keeps the chosen grades, and sorts them if blind before the first line is printed.
 */
#include "printing/levels/LevelPrints.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/lookup/GradeText.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "core/standing/LevelProjection.h"
#include "printing/standing/StandingOfRecord.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kLevelTableLeft = 1000;
// Count and percentage positions of totals, levels One to Four, All Stars.
constexpr std::pair<double, double> kLevelTableColumns[] = {
    {3000, 3000}, {4000, 4500}, {6000, 6500}, {8000, 8500}, {10000, 10500}, {12000, 12500}};
// Paired by position with kLevelTableColumns and with the headings in PrintLevelTablePages: entry
// 5 prints the All Stars at 12000. The three lists must keep the same order and length.
constexpr std::size_t kLevelTableRowOrder[] = {kLevelTotalsRow, 1, 2, 3, 4, kAllStarsRow};
constexpr double kLevelListBottomGap = 256;

// Landscape while the table prints, portrait again whatever happens.
class LandscapeWhilePrinting {
 public:
  explicit LandscapeWhilePrinting(Printer& p) : p_(p) { p_.SetOrientation(2); }
  ~LandscapeWhilePrinting() {
    try {
      p_.SetOrientation(1);
    } catch (...) {
      // A destructor throws nothing; the next printout sets its own orientation.
    }
  }
  LandscapeWhilePrinting(const LandscapeWhilePrinting&) = delete;
  LandscapeWhilePrinting& operator=(const LandscapeWhilePrinting&) = delete;

 private:
  Printer& p_;
};

// A number that is not negative gets a blank where the minus sign would stand: 7 becomes " 7", and
// -7 stays "-7".
std::string LeadingBlankNumber(long n) { return (n >= 0 ? " " : "") + std::to_string(n); }

struct LevelListHead {
  std::size_t level = 1;
  std::string groupTitle, average;
  long groupTotal = 0, levelTotal = 0;
};

// Printed at the top of the first page and again after each page break. It leaves the font at 12
// points, the size the names are then printed in.
void PrintLevelListHead(ProgramState& s, Printer& p, const LevelListHead& h) {
  p.Font.name = "Times New Roman";
  p.Font.size = 12;
  PrintTopMargin(p);
  p.Font.size = 14;
  p.CurrentX = 0;
  PrintLine(p, s.core.site.LevelTitles[h.level] + "s");
  PrintLine(p, s.core.dt);
  p.Font.size = 12;
  // The parts bring their own blanks: 12 of 40 in kindergarten reads " 12 Kindergarteners, 30% of
  // 40".
  PrintLine(p, LeadingBlankNumber(h.levelTotal) + h.groupTitle + h.average + " of " + LeadingBlankNumber(h.groupTotal));
  PrintLine(p, "");
}

}  // namespace

static void PrintLevelTablePages(ProgramState& s, const LevelTable& table, const std::string& school, const std::string& title) {
  Printer& p = s.host->printer();
  // Lives until the function returns, so portrait comes back after EndDoc, not in the middle of
  // the document.
  LandscapeWhilePrinting landscape(p);
  SetSimplex(s, p);
  const FontSpec kept = p.Font;
  p.Font.name = "Arial";
  p.CurrentY = 500;
  p.CurrentX = kLevelTableLeft;
  PrintLine(p, school);
  p.CurrentX = kLevelTableLeft;
  PrintLine(p, title);
  PrintLine(p, "");
  PrintLine(p, "");
  const char* headings[] = {"TOTAL", "QX1", "QX2", "QX3", "QX4", "ALL STARS"};
  for (std::size_t k = 0; k < 6; ++k) {
    p.CurrentX = kLevelTableColumns[k].first;
    PrintText(p, headings[k]);
  }
  PrintLine(p, "");
  PrintLine(p, "");
  // Runs one past the number of grades because column 0 is the line for all grades; column 1
  // belongs to gradeCodes[0].
  for (std::size_t column = 0; column <= table.gradeCodes.size(); ++column) {
    p.CurrentX = kLevelTableLeft;
    PrintText(p, column == 0 ? LevelAllGradesHeading(s) : LevelGradeHeading(s, table.gradeCodes[column - 1]));
    const long total = table.Count(kLevelTotalsRow, column);
    for (std::size_t k = 0; k < 6; ++k) {
      const std::size_t row = kLevelTableRowOrder[k];
      p.CurrentX = kLevelTableColumns[k].first;
      PrintText(p, std::to_string(table.Count(row, column)));
      // The totals have no percentage. Both of their positions are 3000, so a share would be
      // printed over the count.
      if (row == kLevelTotalsRow) continue;
      p.CurrentX = kLevelTableColumns[k].second;
      PrintText(p, LevelShare(table.Count(row, column), total));
    }
    PrintLine(p, "");
    PrintLine(p, "");
  }
  p.Font = kept;
  p.EndDoc();
}

bool PrintLevelTable(ProgramState& s, const LevelTable& table, const std::string& school, const std::string& title) {
  return PrintJob(s, PrintTitle{"Level Table"}, [&] { PrintLevelTablePages(s, table, school, title); });
}

static void PrintLevelListPages(ProgramState& s, const LevelTable& table, const LevelListChoice& choice) {
  CoreState& c = s.core;
  StopTimers(s);
  // The timers are already stopped at this point, so this early way out calls StartNetworking just
  // as the normal end does.
  if (choice.grades.empty() || choice.level > 4) {
    StartNetworking(s);
    return;
  }
  LevelListHead head;
  head.level = choice.level;
  std::string groupText;
  for (char grade : choice.grades) {
    const std::size_t place = FindChar(table.gradeCodes, grade);
    if (place == std::string::npos) continue;
    if (!groupText.empty()) groupText += ", ";
    groupText += GradeTextOf(s, std::string(1, grade));
    head.levelTotal += table.Count(choice.level, place + 1);
    head.groupTotal += table.Count(kLevelTotalsRow, place + 1);
  }
  // The special wording applies when kindergarten is the sole grade chosen; "K1" takes the joined
  // grade texts instead.
  head.groupTitle = choice.grades == "K" ? " Kindergarteners, " : " " + groupText + " Graders, ";
  head.average = LevelShare(head.levelTotal, head.groupTotal);

  StudentPass pass(s);
  // The students of the ticked grades, by record; a blind list orders them
  // by student number (right-aligned, as the sorted list orders them).
  std::vector<std::pair<std::string, StudentRecord>> rows;
  for (std::uint32_t n : table.records[choice.level]) {
    // The numbers date from when the table was built, so one that no longer fits the student count
    // is skipped. Record numbers start at 1.
    if (n < 1 || n > c.StudentCount) continue;
    StudentRecord r = ReadStudent(s, n).record;
    if (!HoldsChar(choice.grades, r.GradeCode())) continue;
    const std::string id = RTrim(r.StudentID());
    // Pads to 12 places so that text order follows number order: "4321" gets 8 blanks and sorts
    // ahead of "10000". The min keeps the unsigned subtraction from wrapping round for a longer
    // number.
    rows.emplace_back(std::string(12 - std::min<std::size_t>(12, id.size()), ' ') + id, std::move(r));
  }
  if (choice.blind)
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return AsciiUpper(a.first) < AsciiUpper(b.first); });

  Printer& p = s.host->printer();
  SetSimplex(s, p);
  PrintLevelListHead(s, p, head);
  int page = 0;
  long count = 0;
  for (const auto& [id, r] : rows) {
    ++count;
    const std::string number = LeadingBlankNumber(count) + ".";
    // Numbers end at 600 whatever their width, just left of the names at 700.
    const double numberAt = 600 - p.TextWidth(number);
    // True for names 1, 4, 7 and so on, so the rule stands above the first of each three.
    if (choice.grayLines && count % 3 == 1) PrintRule(s, p, numberAt);
    p.CurrentX = numberAt;
    PrintText(p, number);
    p.CurrentX = 700;
    PrintText(p, choice.blind ? id : CommaForm(r.Name()));
    if (choice.level != kAllStarsRow) {
      p.CurrentX = 7000;
      if (HoldsChar(r.FlagRegister(), '+')) {
        PrintText(p, "Locked");
      } else {
        // A clean history leaves the projection as it was: without this the
        // student above would lend his date.
        c.BackOnLevelDate1 = "n/a";
        PrintText(p, KeptBackOnLevelOneDate(s, r));
      }
    }
    if (choice.grades.size() > 1) {
      p.CurrentX = 9000;
      PrintText(p, GradeTextOf(s, std::string(1, r.GradeCode())));
    }
    PrintLine(p, "");
    // Checked after a line is printed, so the gap must leave room for the footer. If the last name
    // crosses the limit, one more page with a heading and no names follows.
    if (p.CurrentY > c.kvt.PageBottom - kLevelListBottomGap) {
      ++page;
      PrintPageFooter(s, p, page, false);
      PrintLevelListHead(s, p, head);
    }
  }
  // page counts the pages already closed. A list that fits on one page passes 0 to its footer,
  // while a list with one break ends as page 2.
  if (page != 0) ++page;
  PrintPageFooter(s, p, page, true);
  StartNetworking(s);
}

bool PrintLevelList(ProgramState& s, const LevelTable& table, const LevelListChoice& choice) {
  return PrintJob(s, PrintTitle{"Level List"}, [&] { PrintLevelListPages(s, table, choice); });
}

}  // namespace kvt
