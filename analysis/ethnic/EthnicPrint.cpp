/*
 * Puts a finished EthnicTableView into a CSV file or onto paper without counting anything itself.
 * Both walk the five blocks side by side, but the CSV matches level rows to the school's rows by
 * code, while the printed page takes row r of each block as it is sorted. PrintEthnicTable hands
 * the page drawing to PrintJob, and ExportEthnicTable returns a file error as text.
 */
#include "analysis/ethnic/EthnicPrint.h"

#include "analysis/LandscapePages.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PrintJob.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "platform/text/CsvText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Block 2, for example, starts at 1000 + 2 * 2500 = 6000, with its count at 6600 and its share at
// 7200.
constexpr double kEthnicLeft = 1000, kEthnicBlockStep = 2500, kEthnicCountGap = 600, kEthnicShareGap = 1200;
constexpr double kEthnicTop = 500;

// Pads on the left to a fixed width: "7" at width 4 gets three spaces before it. A text longer
// than the width loses its front.
std::string LastOf(const std::string& text, std::size_t width) {
  const std::string padded = std::string(width, ' ') + text;
  return padded.substr(padded.size() - width);
}

std::vector<std::string> EthnicNotes(const std::string& levelWord) {
  // The literal is split between the two question marks because, written together before an
  // apostrophe, they form a trigraph that older C++ standards read as "^".
  return {"       The first section of data shows the number of students of each ethnic group in your",
          "       school and their percentage of the total student body. The next sections show how many",
          "       students in each group are on each " + levelWord + ". The '?" "?' group are the students with",
          "       no ethnic code in their record.",
          "",
          "       The last row of data shows totals and the percent of the whole student body on each",
          "       " + levelWord + ".",
          "",
          "       A + or - tells us that the difference between the number of students of that group",
          "       is 5 or more percentage points greater or less than the whole school, indicating",
          "       disproportionallity. +'s in QX1 and QX2 are good, in QX3 and QX4 they are not.",
          "",
          "       Note: When an ethnic group is made up of only a few students, one or two students can",
          "       swing the percentage greatly. Use good judgement when interpreting this data."};
}

}  // namespace

std::vector<std::string> EthnicCsvLines(const EthnicTableView& table, CsvFormulas formulas) {
  // The closing comma matches the one each row ends with, so header and rows have the same number
  // of fields.
  std::vector<std::string> lines = {",ALL,QX1,QX2,QX3,QX4,"};
  for (const EthnicRow& school : table[0].rows) {
    std::string line = CsvField(school.label, formulas) + "," + CsvField(ShareText(school.share), formulas) + ",";
    for (std::size_t b = 1; b < kEthnicBlocks; ++b) {
      // Each level block has its own order and its labels may carry a mark, so the row is found by
      // its bare code. The comma follows whether or not one was found, which keeps later columns
      // in place.
      for (const EthnicRow& row : table[b].rows)
        if (CodeOfLabel(row.label) == school.label) line += CsvField(ShareText(row.share), formulas);
      line += ",";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string ExportEthnicTable(ProgramState& s, const EthnicTableView& table) {
  try {
    ReplaceLines(s.fs, kEthnicCsvFile, EthnicCsvLines(table, ExportFormulas(s.install)));
  } catch (const FileError& e) {
    return FileErrorMessage(s, e);
  }
  return {};
}

EthnicPrintCells EthnicPrintRow(const EthnicBlock& block, std::size_t r) {
  const std::size_t n = block.rows.size();
  if (r < n) {
    const EthnicRow& row = block.rows[r];
    return {LastOf(row.label, 4), LastOf(std::to_string(row.count), 4), LastOf(ShareText(row.share), 7)};
  }
  // With three codes, rows 0 to 2 are codes, row 3 is empty and row 4 is the total; a row past
  // that comes out blank.
  if (r == n + 1) {
    // A total of 0 is left blank, while the share depends only on its own flag, which the
    // whole-school block does not set.
    const std::string count = block.total > 0 ? std::to_string(block.total) : "";
    const std::string share = block.totalShareShown ? ShareText(block.totalShare) : "";
    return {LastOf("", 4), LastOf(count, 4), LastOf(share, 7)};
  }
  return {LastOf("", 4), LastOf("", 4), LastOf("", 7)};
}

static void PrintEthnicTablePages(ProgramState& s, const EthnicTableView& table, const std::string& caption,
                      const std::string& viewCaption) {
  WaitWindow wait(s, "Preparing to print.", 1);
  Printer& p = s.host->printer();
  const LandscapePages landscape(s, p);
  p.CurrentY = kEthnicTop;
  for (const std::string& line : {caption, viewCaption, s.core.dt}) {
    p.CurrentX = kEthnicLeft;
    p.Print(line);
  }
  p.Print("");
  PrintInOpenWait(s, "Printing Ethnicity Table.");
  const char* heads[kEthnicBlocks] = {"  All School", "  QX1", "  QX2", "  QX3", "  QX4"};
  for (std::size_t b = 0; b < kEthnicBlocks; ++b) {
    p.CurrentX = kEthnicLeft + kEthnicBlockStep * static_cast<double>(b);
    // Passing false keeps the printer on the same line for the next block; the empty Print after
    // the loop ends it.
    p.Print(heads[b], false);
  }
  p.Print("");
  p.Print("");
  // The two extra rows are the empty one and the total. Block 0 can set the number for all, since
  // ViewEthnicTable gives each block one row per code.
  const std::size_t rows = table[0].rows.size() + 2;
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t b = 0; b < kEthnicBlocks; ++b) {
      const double x = kEthnicLeft + kEthnicBlockStep * static_cast<double>(b);
      const EthnicPrintCells cells = EthnicPrintRow(table[b], r);
      // Each cell gets its own x position, because spaces alone would not line up columns in a
      // proportional font.
      p.CurrentX = x;
      p.Print(cells.code, false);
      p.CurrentX = x + kEthnicCountGap;
      p.Print(cells.count, false);
      p.CurrentX = x + kEthnicShareGap;
      p.Print(cells.share, false);
    }
    p.Print("");
  }
  p.Print("");
  p.Print("");
  for (const std::string& line : EthnicNotes(s.core.LevelWord)) p.Print(line);
  p.EndDoc();
}

bool PrintEthnicTable(ProgramState& s, const EthnicTableView& table, const std::string& caption,
                      const std::string& viewCaption) {
  return PrintJob(s, PrintTitle{caption}, [&] { PrintEthnicTablePages(s, table, caption, viewCaption); });
}

}  // namespace kvt
