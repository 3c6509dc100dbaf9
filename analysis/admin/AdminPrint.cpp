/*
 * Turns a finished tally into three printed reports and the texts they share. Each public print
 * function wraps its page routine in PrintJob and returns that call's result. The page routines
 * set CurrentX before a text and let CurrentY carry the row, so a second column is made by putting
 * CurrentY back to a remembered top. The detailed table depends on fixed character widths and a
 * monospaced font, while the summary and the flyer list place their numbers by TextWidth.
 */
#include "analysis/admin/AdminPrint.h"

#include <algorithm>

#include "analysis/LandscapePages.h"
#include "core/lookup/GradeText.h"
#include "core/lookup/StudentNames.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FieldInput.h"
#include "data/SiteTables.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kAdminLeft = 1000;
// A detailed line is 30 characters of item text, 5 for the row's count and 16 cells of 5, so 30 +
// 5 + 80 = 115 characters; heads, cells and totals line up only while they all keep these widths.
constexpr std::size_t kItemFieldWidth = 30, kAdminCountWidth = 5;
constexpr double kNumbersRight = 1400, kTextsLeft = 1500, kSecondColumnShift = 4500;
constexpr double kTwoColumnTextWidth = 4000;
constexpr std::size_t kOneColumnItems = 30;
constexpr std::size_t kFlyerColumns = 3, kMostFlyerLines = 45;
constexpr double kFlyerEdges[kFlyerColumns] = {1000, 5000, 9000};
constexpr double kFlyerNameGap = 100;
constexpr std::size_t kLegendLines = 8;

// Pads on the left and keeps the last width characters: "42" in 5 becomes three blanks and 42,
// while 123456 would lose its first digit and read 23456.
std::string Field(const std::string& text, std::size_t width) {
  const std::string padded = std::string(width, ' ') + text;
  return padded.substr(padded.size() - width);
}

std::string CountField(long count) { return Field(std::to_string(count), kAdminCountWidth); }

void At(Printer& p, double x, const std::string& text, bool lineEnd) {
  p.CurrentX = x;
  p.Print(text, lineEnd);
}

// Leaves the line open so that a label can follow on the same row. The width is measured in the
// current font, so font and size must be set first.
void RightAt(Printer& p, double right, const std::string& text) {
  p.CurrentX = right - p.TextWidth(text);
  p.Print(text, false);
}

void Blank(Printer& p) { p.Print(""); }

// The detailed table's heading; its lines are 10-point Courier.
void PrintDetailedHeading(Printer& p, const AdminPrintTexts& texts) {
  Blank(p);
  Blank(p);
  p.Font.size = 12;
  At(p, kAdminLeft, texts.school, true);
  At(p, kAdminLeft, "Administrative Direct Assignments", true);
  At(p, kAdminLeft, texts.period, true);
  p.Font.size = 10;
  Blank(p);
  At(p, kAdminLeft, DetailedHeadLine(), true);
  Blank(p);
}

class DetailedPages {
 public:
  DetailedPages(ProgramState& s, Printer& p, const AdminPrintTexts& texts) : s_(s), p_(p), texts_(texts) {
    PrintDetailedHeading(p_, texts_);
  }
  // Call before printing lines that must stay together. If they would pass PageBottom, the page
  // gets its footer and the heading starts the next one; lines ending exactly at PageBottom still
  // fit.
  void Room(std::size_t lines) {
    if (p_.CurrentY + static_cast<double>(lines) * p_.TextHeight() <= s_.core.kvt.PageBottom) return;
    PrintPageFooter(s_, p_, ++page_, false);
    p_.Font.name = "courier new";
    p_.CurrentY = 0;
    PrintDetailedHeading(p_, texts_);
  }
  // page_ counts the footers already printed, so the last page is page_ + 1; a table that never
  // broke passes 0 instead of 1.
  void End() { PrintPageFooter(s_, p_, page_ > 0 ? page_ + 1 : 0, true); }

 private:
  ProgramState& s_;
  Printer& p_;
  const AdminPrintTexts& texts_;
  int page_ = 0;
};

void PrintLegend(Printer& p, const AdminPrintTexts& texts) {
  At(p, kAdminLeft, "Consequence Legend:", true);
  At(p, kAdminLeft, "===================", true);
  const double columns[] = {1000, 5500, 10000};
  // Entry k of column c: "*" first, then the codes in order.
  const std::string marks = "*" + std::string(kConsequenceCodes);
  for (std::size_t line = 0; line < 6; ++line) {
    for (std::size_t column = 0; column < 3; ++column) {
      const std::size_t k = column * 6 + line;
      if (k >= marks.size()) continue;
      const std::string text = k == 0 ? std::string("All consequences (total)") : texts.consequences[k - 1];
      At(p, columns[column], std::string(1, marks[k]) + " - " + FitToLength(text, 32), false);
    }
    Blank(p);
  }
}

// Adds letters until the prefix with its dots reaches the width, so a cut text comes out at or
// over width, not under it.
std::string CutToWidth(Printer& p, const std::string& text, double width) {
  if (p.TextWidth(text) <= width) return text;
  for (std::size_t n = 1; n < text.size(); ++n)
    if (p.TextWidth(text.substr(0, n) + "...") >= width) return text.substr(0, n) + "...";
  return text;
}

void PrintFlyerHeading(ProgramState& s, Printer& p, const std::string& third) {
  p.Font.size = Val(s.core.kvt.HeaderFontSize);
  Blank(p);
  PrintCentred(s, p, "Administrative Direct Assignment List");
  p.Font.size = Val(s.core.kvt.SlipFontSize);
  PrintCentred(s, p, "Frequent Flyers");
  PrintCentred(s, p, third);
  Blank(p);
  p.CurrentX = 0;
  p.Line(0, p.CurrentY, s.core.kvt.PageWidth, p.CurrentY, kBlack);
  PrintLine(p, " ");
}

}  // namespace

std::string AdminCaptionOf(const ProgramState& s, bool wholeYear, const std::string& from, const std::string& to,
                           const std::string& grades) {
  std::string caption = "Direct Assignments - ";
  caption += wholeYear ? s.core.School : "from: " + from + " to: " + to;
  if (grades == s.core.kvt.GradeCodes) return caption;
  caption += " - ";
  for (char code : grades) caption += " " + GradeTextOf(s, std::string(1, code));
  return caption + (grades.size() >= 2 ? " grades" : " grade");
}

std::string PeriodTextOf(const std::string& caption, const std::string& dt) {
  const std::size_t at = caption.find("from:");
  return at == std::string::npos ? "Printed on " + dt : caption.substr(at);
}

std::string ItemField(const std::string& text) {
  if (text.size() > kItemFieldWidth) return text.substr(0, kItemFieldWidth - 3) + "...";
  return Field(text, kItemFieldWidth);
}

std::string FitToLength(const std::string& text, std::size_t length) {
  const std::string trimmed = Trim(text);
  // Below 3 there is no room for the dots and the unsigned length - 3 would wrap round, so the
  // trimmed text is returned whole.
  if (trimmed.size() <= length || length < 3) return trimmed;
  return trimmed.substr(0, length - 3) + "...";
}

std::string DetailedHeadLine() {
  std::string line = "                  Consequence:    *";
  for (char code : kConsequenceCodes) line += std::string("    ") + code;
  return line;
}

std::string DetailedItemLine(const AdminTally& tally, const AdminItemRow& row) {
  std::string line = ItemField(row.text) + CountField(row.count);
  // row.item, not the row's place in the sorted list, finds the counts. A zero shows as a dot,
  // which keeps the 5 characters the columns need.
  for (const long cell : tally.byItem[row.item]) line += cell > 0 ? CountField(cell) : Field(" .", kAdminCountWidth);
  return line;
}

std::string DetailedTotalsLine(const AdminTally& tally) {
  std::string line = "                       totals:" + CountField(tally.assignments);
  for (const long total : tally.consequenceTotals) line += CountField(total);
  return line;
}

// The divisions round up, so no student is left over: 41 students give 21 lines, 90 give 45, 91
// give 31. From 133 on a column is full at 45 and three of them hold 135, so the 136th needs a new
// page.
std::size_t FlyerColumnLength(std::size_t students) {
  if (students > 90) return std::min(kMostFlyerLines, (students + 2) / 3);
  if (students > 40) return (students + 1) / 2;
  return kMostFlyerLines;
}

static void PrintAdminDetailedPages(ProgramState& s, const AdminTally& tally, const AdminPrintTexts& texts) {
  const std::vector<AdminItemRow> rows = SortedItemRows(tally);
  WaitWindow wait(s, "Preparing Document", rows.size());
  Printer& p = s.host->printer();
  SetSimplex(s, p);
  const LandscapePages landscape(s, p);
  p.Font.name = "courier new";
  DetailedPages pages(s, p, texts);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    wait.Progress(i + 1);
    if (rows[i].count <= 0) continue;
    pages.Room(1);
    At(p, kAdminLeft, DetailedItemLine(tally, rows[i]), true);
  }
  pages.Room(2);
  Blank(p);
  At(p, kAdminLeft, DetailedTotalsLine(tally), true);
  Blank(p);
  Blank(p);
  pages.Room(kLegendLines);
  PrintLegend(p, texts);
  PrintInOpenWait(s, "Printing Chart");
  pages.End();
}

bool PrintAdminDetailed(ProgramState& s, const AdminTally& tally, const AdminPrintTexts& texts) {
  return PrintJob(s, PrintTitle{"Direct Assignments"}, [&] { PrintAdminDetailedPages(s, tally, texts); });
}

static void PrintAdminSummaryPages(ProgramState& s, const AdminTally& tally, const AdminPrintTexts& texts) {
  const std::vector<AdminItemRow> rows = SortedItemRows(tally);
  Printer& p = s.host->printer();
  PrintSetup(s, p);
  p.Font.name = "times new roman";
  p.Font.size = 14;
  for (const std::string& line : {texts.school, std::string("Administrative Direct Assignments Summary Report"),
                                  texts.period})
    At(p, kAdminLeft, line, true);
  p.Font.size = 10;
  Blank(p);
  PrintRule(s, p, kAdminLeft);
  Blank(p);
  At(p, kAdminLeft, "Infraction Totals:", true);
  const bool twoColumns = rows.size() > kOneColumnItems;
  // An odd count gives the extra row to the left column: 31 rows split into 16 and 15.
  const std::size_t firstColumn = twoColumns ? (rows.size() + 1) / 2 : rows.size();
  const double top = p.CurrentY;
  double shift = 0, below = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (twoColumns && i == firstColumn) {
      // The left column is at least as long as the right, so its end, kept in below, is where
      // printing goes on after both; top puts the second column beside the first.
      Blank(p);
      below = p.CurrentY;
      shift = kSecondColumnShift;
      p.CurrentY = top;
    }
    RightAt(p, kNumbersRight + shift, std::to_string(rows[i].count));
    const std::string text = twoColumns ? CutToWidth(p, rows[i].text, kTwoColumnTextWidth) : rows[i].text;
    At(p, kTextsLeft + shift, text, true);
  }
  Blank(p);
  if (twoColumns && below > 0) p.CurrentY = below;
  RightAt(p, kNumbersRight, std::to_string(tally.students));
  At(p, kTextsLeft, texts.studentsLabel + ":", true);
  RightAt(p, kNumbersRight, std::to_string(tally.assignments));
  At(p, kTextsLeft, texts.assignmentsLabel, true);
  Blank(p);
  PrintRule(s, p, kAdminLeft);
  Blank(p);
  At(p, kAdminLeft, "Consequence Totals:", true);
  const double consequencesTop = p.CurrentY;
  shift = 0;
  for (std::size_t c = 0; c < kConsequenceKinds; ++c) {
    // The first seven consequences, the stages, stand on the left and the other nine start again
    // at the same height on the right.
    if (c == 7) {
      shift = kSecondColumnShift;
      p.CurrentY = consequencesTop;
    }
    RightAt(p, kNumbersRight + shift, std::to_string(tally.consequenceTotals[c]));
    At(p, kTextsLeft + shift, texts.consequences[c], true);
  }
  p.CurrentY = s.core.kvt.PageBottom - 64;
  PrintRule(s, p, kAdminLeft);
  p.EndDoc();
}

bool PrintAdminSummary(ProgramState& s, const AdminTally& tally, const AdminPrintTexts& texts) {
  return PrintJob(s, PrintTitle{"Direct Assignment Summary"}, [&] { PrintAdminSummaryPages(s, tally, texts); });
}

static void PrintFrequentFlyersPages(ProgramState& s, const AdminTally& tally, const AdminPrintTexts& texts) {
  const std::vector<AdminFlyer>& flyers = tally.flyers;
  WaitWindow wait(s, "Printing Frequent Flyers", flyers.size());
  Printer& p = s.host->printer();
  PrintSetup(s, p);
  PrintTopMargin(p);
  PrintFlyerHeading(s, p, texts.period);
  // A column never runs into the footer, however large the print.
  const double room = std::max(0.0, s.core.kvt.PageBottom - 64 - p.CurrentY);
  // At least one row: length divides i below, so 0 would be a division by zero when the heading
  // leaves no room. The clamp to 0.0 keeps a negative room out of the unsigned conversion.
  const auto fits = std::max<std::size_t>(1, static_cast<std::size_t>(room / p.TextHeight()));
  const std::size_t length = std::min(FlyerColumnLength(flyers.size()), fits);
  double top = p.CurrentY;
  int page = 0;
  for (std::size_t i = 0; i < flyers.size(); ++i) {
    // Counting from 0 with length 45, flyer 45 opens column 1, flyer 90 column 2, and flyer 135
    // gives column 0 again, which is the sign for a new page.
    const std::size_t column = (i / length) % kFlyerColumns;
    if (i > 0 && i % length == 0) {
      if (column == 0) {
        PrintPageFooter(s, p, ++page, false);
        PrintFlyerHeading(s, p, "Continued from previous page");
        top = p.CurrentY;
      }
      p.CurrentY = top;
    }
    const double edge = kFlyerEdges[column];
    RightAt(p, edge, " " + std::to_string(flyers[i].count));
    At(p, edge + kFlyerNameGap, CommaForm(flyers[i].name), true);
    wait.Progress(i + 1);
  }
  PrintPageFooter(s, p, page > 0 ? page + 1 : 0, true);
}

bool PrintFrequentFlyers(ProgramState& s, const AdminTally& tally, const AdminPrintTexts& texts) {
  return PrintJob(s, PrintTitle{"Frequent Flyers"}, [&] { PrintFrequentFlyersPages(s, tally, texts); });
}

}  // namespace kvt
