#pragma once
// The rank list on paper and in a CSV file: a title, the heading with the
// date window, then one numbered row a line of the chosen view.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/CsvText.h"

namespace kvt {

struct ProgramState;

struct RankReportTexts {
  std::string title, heading;
};
RankReportTexts RankReportTextsOf(bool bravoOnly, const std::string& from, const std::string& to);

// The printed row: the row number right-aligned in four, " - ", the line.
std::string RankPrintRow(std::size_t number, const std::string& item);
// The exported row's fields: the row number (with its leading blank), the
// total, the last name and the first name; a name without a comma is one field.
std::vector<std::string> RankCsvFields(std::size_t number, const std::string& item);
// Every line of the file, CSV by RFC 4180, each cell written as formulas says.
std::vector<std::string> RankCsvLines(const RankReportTexts& texts, const std::vector<std::string>& items,
                                      CsvFormulas formulas);

// Courier New, one-sided, each full page followed by a new one.
// False when it did not print (core/services/PrintJob.h).
bool PrintRankList(ProgramState& s, const RankReportTexts& texts, const std::vector<std::string>& items);
// The file written whole (replaced when it exists); the user told where it
// is, or what went wrong. True when written.
bool ExportRankList(ProgramState& s, const std::string& path, const RankReportTexts& texts,
                    const std::vector<std::string>& items);

// The lines Print List reads: the whole descending or alphabetical view,
// or the first top lines of the ascending view (all with no cut).
std::vector<std::string> RankReportSource(const std::vector<std::string>& ascending,
                                          const std::vector<std::string>& shown, bool ascendingVisible,
                                          long top, bool topCut);

}  // namespace kvt
