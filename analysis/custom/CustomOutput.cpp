/*
 * Prints the custom data rows as a paged landscape report and writes them as comma-separated
 * lines. PrintCustomReport may ask about the page estimate, then runs the page loop inside a print
 * job. That loop takes its breaks from PageEnds and leaves headings, footers and page numbers to
 * ReportPages, while long names and items are cut by measured width. The export takes the same
 * rows in the same order but goes its own way, without cutting a cell.
 */
#include "analysis/custom/CustomOutput.h"

#include <array>

#include "analysis/ExportLines.h"
#include "analysis/LandscapePages.h"
#include "core/calendar/DayCode.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PrintJob.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "platform/text/CsvText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kRowsAPage = 40, kMostOnLastPage = 42;
constexpr double kLeft = 450, kRightMargin = 1000, kFooterTop = 10915, kFooterGap = 16;
constexpr double kItemRoom = 4700;
// One position for each of the first ten cells, indexed by column number; the cells at 450 and
// 3700 print without a title. The item's room of 4700 is the gap from 5300 to 10000, so the two
// must change together.
constexpr std::array<double, 10> kCustomColumnAt = {450, 1000, 3700, 4000, 4700, 5300, 10000, 11000, 13000, 14000};
constexpr std::pair<double, const char*> kCustomColumnTitles[] = {{1000, "Name"},      {4000, "Date"},      {4700, "Staff"},
                                                             {5300, "Infraction"}, {10000, "Time"},    {11000, "Location"},
                                                             {13000, "Grade"},     {14000, "Ethnicity"}};

void PrintAt(Printer& p, double x, const std::string& text, bool lineEnd) {
  p.CurrentX = x;
  p.Print(text, lineEnd);
}

class ReportPages {
 public:
  ReportPages(ProgramState& s, Printer& p, std::size_t rows) : s_(s), p_(p), numbered_(rows > 41) {}

  void Header() {
    p_.Print("");
    p_.Print("");
    p_.Font.name = "Arial";
    p_.Font.size = 12;
    PrintAt(p_, kLeft, "Custom Data Report", true);
    p_.Font.size = 10;
    const DateTime now = s_.clock->Now();
    PrintAt(p_, kLeft, s_.dates.ShortDate(SchoolToday(s_)) + " " + DateFormat::MediumTime(now.hour, now.minute), true);
    p_.Line(kLeft, p_.CurrentY, p_.ScaleWidth() - kRightMargin, p_.CurrentY, kBlack);
    p_.Print("");
    p_.Font.underline = true;
    const double y = p_.CurrentY;
    for (const auto& [x, title] : kCustomColumnTitles) {
      // Titles are printed without ending the line, each from the same height, so that they form
      // one row.
      p_.CurrentY = y;
      PrintAt(p_, x, title, false);
    }
    p_.Print("");
    p_.Font.underline = false;
    p_.Print("");
  }

  void Footer(bool continued) {
    if (continued) {
      p_.Print("");
      const std::string text = "continued...";
      PrintAt(p_, p_.ScaleWidth() - kRightMargin - p_.TextWidth(text), text, true);
    }
    // Counted in the footer, so the first page becomes 1. For short reports page_ stays 0, and the
    // test below then leaves the number out.
    if (numbered_) ++page_;
    // Pushes the footer down to its fixed place on a part-filled page; rows that already reach
    // lower are not printed over.
    if (p_.CurrentY < kFooterTop) p_.CurrentY = kFooterTop;
    const double width = p_.ScaleWidth() - kRightMargin;
    p_.Line(kLeft, p_.CurrentY, width, p_.CurrentY, kBlack);
    p_.CurrentY += kFooterGap;
    const double y = p_.CurrentY;
    PrintAt(p_, kLeft, s_.core.School, false);
    if (page_ > 0) {
      const std::string text = "page " + std::to_string(page_);
      p_.CurrentY = y;
      PrintAt(p_, width - p_.TextWidth(text), text, true);
    }
  }

 private:
  ProgramState& s_;
  Printer& p_;
  bool numbered_;
  int page_ = 0;
};

}  // namespace

int EstimatedPages(std::size_t rows) {
  const std::size_t whole = rows / kRowsAPage;
  // 44 rows make one page with 4 left over, so the estimate is 1; 45 rows make it 2.
  return static_cast<int>(whole + (rows - kRowsAPage * whole > 4 ? 1 : 0));
}

std::vector<std::size_t> PageEnds(std::size_t rows) {
  std::vector<std::size_t> ends;
  if (rows == 0) return ends;
  std::size_t end = rows <= kMostOnLastPage ? rows - 1 : kRowsAPage - 1;
  ends.push_back(end);
  while (end + 1 < rows) {
    end += kRowsAPage;
    // With 82 rows the second end would be 79, but 79 + 4 is over 82, so it moves to 81 and the
    // last page holds 42 rows. With 83 rows it stays at 79 and a third page takes the last three.
    if (end + 1 + 3 > rows) end = rows - 1;  // beyond row n - 4: the rest go with it
    ends.push_back(end);
  }
  return ends;
}

std::string FittedCell(const std::string& text, double room, const std::function<double(const std::string&)>& width) {
  for (std::size_t n = 1; n <= text.size(); ++n) {
    const std::string start = text.substr(0, n);
    // Measured with five dots but returned with three, which leaves a little space before the next
    // column. At one unit a character and a room of 10, a text of 20 letters is cut to 6 and its
    // dots, 9 units in all.
    if (width(start + ".....") > room) return start + "...";
  }
  return text;
}

std::string FittedItem(const std::string& text, const std::function<double(const std::string&)>& width) {
  return FittedCell(text, kItemRoom, width);
}

static void PrintCustomReportPages(ProgramState& s, const CustomRows& rows) {
  Printer& p = s.host->printer();
  const LandscapePages landscape(s, p);
  ReportPages pages(s, p, rows.size());
  pages.Header();
  const std::vector<std::size_t> ends = PageEnds(rows.size());
  const auto width = [&p](const std::string& t) { return p.TextWidth(t); };
  std::size_t page = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const double y = p.CurrentY;
    for (std::size_t c = 0; c < kCustomColumnAt.size(); ++c) {
      // Every cell starts again from the row's own height; the line is ended once, after the last
      // cell.
      p.CurrentY = y;
      const std::string& cell = rows[r].cells[c];
      std::string shown = cell;
      if (c == kCustomItem) shown = FittedItem(cell, width);
      // A long name stops before the next column, as the item does.
      if (c == kCustomName) shown = FittedCell(cell, kCustomColumnAt[c + 1] - kCustomColumnAt[c], width);
      PrintAt(p, kCustomColumnAt[c], shown, false);
    }
    p.Print("");
    // The last row makes no break here, since the closing footer after the loop belongs to its
    // page. With no rows the list of ends is empty and the report is one page of heading and
    // footer.
    if (page < ends.size() && r == ends[page] && r + 1 < rows.size()) {
      pages.Footer(true);
      p.NewPage();
      p.Font.name = "times new roman";
      pages.Header();
      ++page;
    }
  }
  pages.Footer(false);
  p.EndDoc();
  p.Font.name = "times new roman";
}

bool PrintCustomReport(ProgramState& s, const CustomRows& rows) {
  const int estimate = EstimatedPages(rows.size());
  // The question first comes at 205 rows, five whole pages and 5 rows over; 204 rows still print
  // unasked.
  if (estimate > 5) {
    const ui::MsgResult answer =
        Ask(s, "Your are about to print " + std::to_string(estimate) + " pages. Are you sure you want to do this?",
            ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "Is this what you want to do?");
    if (answer != ui::MsgResult::Yes) return false;
  }
  return PrintJob(s, PrintTitle{"Custom Data Report"}, [&] { PrintCustomReportPages(s, rows); });
}

std::vector<std::string> CustomCsvLines(const CustomRows& rows, CsvFormulas formulas) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const CustomRow& row : rows) {
    // The ID goes through CsvField while the other cells are quoted in any case. The lines hold
    // data only, with no heading line, and no rows give no lines.
    std::string line = CsvField(row.studentId, formulas);
    for (int c = kCustomName; c <= kCustomGender; ++c)
      line += "," + QuotedCsvField(row.cells[static_cast<std::size_t>(c)], formulas);
    lines.push_back(std::move(line));
  }
  return lines;
}

bool ExportCustomRows(ProgramState& s, const std::string& path, const CustomRows& rows) {
  return WriteExportLines(s, path, CustomCsvLines(rows, ExportFormulas(s.install)));
}

}  // namespace kvt
