/*
 * Puts two finished lists of count lines on paper, a staff list in columns and then an item list
 * one line to a row. PrintEventLists hands the drawing to PrintJob, and the drawing makes one
 * EventPages, whose constructor prints the first heading. The printer's CurrentY carries the
 * position from step to step, so the order of calls is the layout. Where each staff line goes is
 * worked out beforehand by StaffColumnPlaces, which needs no printer.
 */
#include "analysis/events/EventListPrint.h"

#include <algorithm>

#include "core/lookup/GradeText.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "platform/print/Printer.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kEventTop = 720;
constexpr double kItemCountAt = 1200, kItemNameAt = 2000;
constexpr std::size_t kLinesToAColumn = 5;

// The heading; CurrentY ends at the top of the columns.
void PrintEventHeading(ProgramState& s, Printer& p, const EventPrintTexts& texts) {
  p.CurrentY = kEventTop;
  p.Font.bold = true;
  p.Font.size = 14;
  PrintLine(p, texts.caption);
  p.Font.bold = false;
  p.Font.size = 12;
  PrintLine(p, "Report printed " + s.core.dt);
  PrintLine(p, texts.rangeLine);
  PrintLine(p, texts.gradeLine);
  PrintRule(s, p, 0);
}

class EventPages {
 public:
  EventPages(ProgramState& s, Printer& p, const EventPrintTexts& texts) : s_(s), p_(p), texts_(texts) {
    PrintEventHeading(s_, p_, texts_);
  }
  void NewPage() {
    // The footer closes the finished page before the heading opens the next; page_ starts at 0, so
    // the first footer carries 1.
    PrintPageFooter(s_, p_, ++page_, false);
    PrintEventHeading(s_, p_, texts_);
  }
  // Room for one more line above the footer.
  void EnsureRoom() {
    if (p_.CurrentY + p_.TextHeight() > s_.core.kvt.PageBottom) NewPage();
  }
  void End() { PrintPageFooter(s_, p_, ++page_, true); }

 private:
  ProgramState& s_;
  Printer& p_;
  const EventPrintTexts& texts_;
  int page_ = 0;
};

// Must follow straight after a heading: top is taken from CurrentY once and used again on later
// pages, which holds because each heading starts at kEventTop with the same texts.
void PrintStaffColumns(ProgramState& s, Printer& p, EventPages& pages, const std::vector<TallyLine>& staff) {
  const double top = p.CurrentY, lineHeight = p.TextHeight();
  // The floor of 0 keeps a negative height from being cast to an unsigned number. A room of 1000
  // with lines of 300 gives 3 rows.
  const double room = std::max(0.0, s.core.kvt.PageBottom - top);
  const auto rowsPerPage = std::max<std::size_t>(1, static_cast<std::size_t>(room / lineHeight));
  const std::vector<ColumnPlace> places = StaffColumnPlaces(staff.size(), rowsPerPage);
  std::size_t page = 0, deepest = 0;
  for (std::size_t i = 0; i < staff.size(); ++i) {
    if (places[i].page != page) {
      pages.NewPage();
      page = places[i].page;
      deepest = 0;
    }
    p.CurrentY = top + static_cast<double>(places[i].row) * lineHeight;
    PrintTextAt(p, kFirstStaffColumn + kStaffColumnStep * static_cast<double>(places[i].column), staff[i].text);
    deepest = std::max(deepest, places[i].row + 1);
  }
  // Columns were placed by absolute position, so the cursor is set below the deepest one here;
  // otherwise the items would print over the staff list.
  p.CurrentX = 0;
  p.CurrentY = top + static_cast<double>(deepest) * lineHeight;
}

}  // namespace

// With 40 lines a fifth is 8 and the seven-column minimum is 6, so a column has 8 rows and five
// columns are used. With 9 lines the values are 1 and 2, so 2 wins. The upper bound is held at 1
// or more, as clamp needs.
std::size_t StaffColumnLength(std::size_t lines, std::size_t rowsPerPage) {
  const std::size_t byFifths = lines / kLinesToAColumn;
  const std::size_t bySeven = (lines + kStaffColumns - 1) / kStaffColumns;
  return std::clamp<std::size_t>(std::max(byFifths, bySeven), 1, std::max<std::size_t>(1, rowsPerPage));
}

std::vector<ColumnPlace> StaffColumnPlaces(std::size_t lines, std::size_t rowsPerPage) {
  const std::size_t length = StaffColumnLength(lines, rowsPerPage);
  const std::size_t perPage = length * kStaffColumns;
  std::vector<ColumnPlace> places;
  places.reserve(lines);
  for (std::size_t i = 0; i < lines; ++i) {
    const std::size_t k = i % perPage;
    places.push_back({i / perPage, k / length, k % length});
  }
  return places;
}

std::string GradeLineOf(const ProgramState& s, const std::string& checkedCodes, bool everyGrade) {
  if (everyGrade) return "Whole School";
  std::vector<std::string> texts;
  for (char code : checkedCodes) texts.push_back(GradeTextOf(s, std::string(1, code)));
  if (texts.empty()) return "";
  if (texts.size() == 1) {
    const std::string& one = texts[0];
    return !one.empty() && one[0] >= '0' && one[0] <= '9' ? one + " grade" : one;
  }
  std::string line;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) line += i + 1 == texts.size() ? " and " : ", ";
    line += texts[i];
  }
  return line + " grades";
}

std::string RangeLineOf(bool wholeYear, const std::string& dt, const std::string& from, const std::string& to) {
  return wholeYear ? "From beginning of school to " + dt : "From " + from + " to " + to;
}

static void PrintEventListsPages(ProgramState& s, const EventPrintTexts& texts, const std::vector<TallyLine>& staff,
                     const std::vector<TallyLine>& items) {
  Printer& p = s.host->printer();
  PrintLine(p, " ");
  PrintSetup(s, p);
  EventPages pages(s, p, texts);
  if (!staff.empty()) {
    PrintStaffColumns(s, p, pages, staff);
    if (!items.empty())
      for (int i = 0; i < 3; ++i) PrintLine(p, " ");
  }
  for (const TallyLine& line : items) {
    // Checked before the count is placed, so a count and its name stay on one page.
    pages.EnsureRoom();
    PrintTextAt(p, kItemCountAt, CountFieldOf(line));
    PrintTextAt(p, kItemNameAt, line.name);
    PrintLine(p, "");
  }
  pages.EnsureRoom();
  PrintLine(p, " ");
  PrintTextAt(p, kItemCountAt, texts.totalText + kEventTotalNote);
  PrintLine(p, "");
  pages.End();
}

bool PrintEventLists(ProgramState& s, const EventPrintTexts& texts, const std::vector<TallyLine>& staff,
                     const std::vector<TallyLine>& items) {
  return PrintJob(s, PrintTitle{"Event Lists"}, [&] { PrintEventListsPages(s, texts, staff, items); });
}

}  // namespace kvt
