#pragma once
// The ethnicity table on paper (landscape, in the printer's own font) and
// in Ethnicity.CSV in the data folder, both as the window shows it in the
// chosen view: codes with their marks, counts and shares.

#include <string>
#include <vector>

#include "analysis/ethnic/EthnicTable.h"
#include "platform/text/CsvText.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kEthnicCsvFile = "Ethnicity.CSV";

// The header, then a line a code in the whole-school order: its share in
// the school and on each level (the level row of the same code).
std::vector<std::string> EthnicCsvLines(const EthnicTableView& table, CsvFormulas formulas);
// Written whole or not at all; "" when written, else what went wrong with
// the file and why.
std::string ExportEthnicTable(ProgramState& s, const EthnicTableView& table);

// One printed row r of block b (the code rows, the empty row, the total row).
struct EthnicPrintCells {
  std::string code, count, share;
};
EthnicPrintCells EthnicPrintRow(const EthnicBlock& block, std::size_t r);

// False when it did not print (core/services/PrintJob.h).
bool PrintEthnicTable(ProgramState& s, const EthnicTableView& table, const std::string& caption,
                      const std::string& viewCaption);

}  // namespace kvt
