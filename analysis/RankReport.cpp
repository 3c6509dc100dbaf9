/*
 * Turns the item lines of a rank list into printed pages or a CSV file. Both outputs share one
 * title and heading pair and number the rows from 1 by their position in the list passed in, so
 * the numbers follow whichever view was chosen, not the student records. Printing runs its page
 * loop inside PrintJob, while exporting builds all lines first and then writes them in one call.
 * Both report success as a bool.
 */
#include "analysis/RankReport.h"

#include <algorithm>

#include "analysis/CountLines.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/NativeFolder.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "platform/text/CsvText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kRankRowNumberWidth = 4;
// Used at the top of the first page and again after every page break, so rows start at the same
// height throughout.
constexpr int kRankTopBlankLines = 4;

std::string CsvLine(const std::vector<std::string>& fields, CsvFormulas formulas) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i], formulas);
  }
  return line;
}

void BlankLines(Printer& p, int count) {
  for (int i = 0; i < count; ++i) PrintLine(p, " ");
}

}  // namespace

RankReportTexts RankReportTextsOf(bool bravoOnly, const std::string& from, const std::string& to) {
  const std::string what = bravoOnly ? "Bravo Points" : "Demerits";
  return {"=== Total " + what + " ===", "Rank Order of Students by " + what + " From: " + from + " To: " + to};
}

std::string RankPrintRow(std::size_t number, const std::string& item) {
  return RightAligned(static_cast<long>(number), kRankRowNumberWidth) + " - " + item;
}

std::vector<std::string> RankCsvFields(std::size_t number, const std::string& item) {
  // The total is read back from the first five characters of the item, so this depends on the
  // layout the item was written in.
  std::vector<std::string> fields = {CountText(static_cast<long>(number)), Trim(item.substr(0, 5))};
  const std::string name = ItemName(item);
  const std::size_t comma = name.find(", ");
  if (comma == std::string::npos) {
    fields.push_back(name);
  } else {
    // Split at the first comma followed by a blank: "Smith, Ann, Jr" gives "Smith" and "Ann, Jr",
    // while "Smith,Ann" stays one field.
    fields.push_back(name.substr(0, comma));
    fields.push_back(name.substr(comma + 2));
  }
  return fields;
}

std::vector<std::string> RankCsvLines(const RankReportTexts& texts, const std::vector<std::string>& items,
                                      CsvFormulas formulas) {
  // The title "=== Total ... ===" too: a spreadsheet would take it for a formula and show an error.
  std::vector<std::string> lines = {CsvLine({"", "", "", texts.title}, formulas),
                                    CsvLine({"", "", "", texts.heading}, formulas), ""};
  for (std::size_t i = 0; i < items.size(); ++i) lines.push_back(CsvLine(RankCsvFields(i + 1, items[i]), formulas));
  return lines;
}

static void PrintRankListPages(ProgramState& s, const RankReportTexts& texts, const std::vector<std::string>& items) {
  Printer& p = s.host->printer();
  p.Font.name = "courier new";
  SetSimplex(s, p);
  BlankLines(p, kRankTopBlankLines);
  PrintLine(p, texts.title);
  PrintLine(p, texts.heading);
  for (std::size_t i = 0; i < items.size(); ++i) {
    PrintLine(p, RankPrintRow(i + 1, items[i]));
    // Tested after the row is printed, and only when another row follows, so a list ending right
    // at the page bottom leaves no empty last page.
    if (p.CurrentY > s.core.kvt.PageBottom && i + 1 < items.size()) {
      PageBreak(s, p, false);
      BlankLines(p, kRankTopBlankLines);
    }
  }
  p.EndDoc();
}

bool PrintRankList(ProgramState& s, const RankReportTexts& texts, const std::vector<std::string>& items) {
  return PrintJob(s, PrintTitle{"Rank List"}, [&] { PrintRankListPages(s, texts, items); });
}

bool ExportRankList(ProgramState& s, const std::string& path, const RankReportTexts& texts,
                    const std::vector<std::string>& items) {
  try {
    ReplaceLines(s.fs, path, RankCsvLines(texts, items, ExportFormulas(s.install)));
  } catch (const FileError& e) {
    // A failed write returns here, so the success message below is never reached for it.
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Export failed");
    return false;
  }
  Tell(s, "Your file has been stored at:\r" + path + FolderOnThisComputer(s.fs, path) +
           "\r\rDouble click it there to launch Excel",
       ui::MsgIcon::Information, "Export Successful");
  return true;
}

std::vector<std::string> RankReportSource(const std::vector<std::string>& ascending,
                                          const std::vector<std::string>& shown, bool ascendingVisible,
                                          long top, bool topCut) {
  // These lines already had any top cut applied when the view was built, so top and topCut don't
  // matter here.
  if (!ascendingVisible) return shown;
  const long all = static_cast<long>(ascending.size());
  // Clamping keeps the end iterator inside the list: with 30 lines, a top of 50 gives 30 and a top
  // of -3 gives 0.
  const long n = topCut ? std::clamp(top, 0L, all) : all;
  return {ascending.begin(), ascending.begin() + n};
}

}  // namespace kvt
