#pragma once
// The one CSV writer: a field is quoted only when it must be (RFC 4180), so
// ordinary data comes out byte for byte as the old exports wrote it.
//
// Formula-safe cells: a spreadsheet runs a cell beginning with "=", "+",
// "@" or "-" as a formula (and some take a leading Tab or CR for one), so a
// name such as "=HYPERLINK(...)" typed into a record or brought in by an
// import would run on the office's machine. Guarded puts an apostrophe
// before such a text (a negative number stays a number). A text that
// already begins with apostrophes before such a start gets one more, so
// FormulaGuardRemoved gives back exactly what was written whatever it was.

#include <string>
#include <string_view>

namespace kvt {

enum class CsvFormulas { AsTyped, Guarded };

// Whether text is a plain number ("-12", "3.5", "-.5"): such a cell is no formula.
inline bool IsCsvNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  bool digit = false, point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// Whether a spreadsheet would run a cell holding this text.
inline bool RunsAsFormula(std::string_view cell) {
  if (cell.empty()) return false;
  switch (cell.front()) {
    case '=':
    case '+':
    case '@':
    case '\t':
    case '\r': return true;
    case '-': return !IsCsvNumber(cell);
    default: return false;
  }
}

// Whether the guard puts an apostrophe before text.
inline bool NeedsFormulaGuard(std::string_view text) {
  while (!text.empty() && text.front() == '\'') text.remove_prefix(1);
  return RunsAsFormula(text);
}

// The text with an apostrophe before it when a spreadsheet would take it for a formula.
inline std::string FormulaSafeText(std::string_view text) {
  return NeedsFormulaGuard(text) ? "'" + std::string(text) : std::string(text);
}

// What a guarded cell held before the guard: the program's own exports
// read back (the import of all entries) take their values through this.
inline std::string FormulaGuardRemoved(std::string_view cell) {
  if (!cell.empty() && cell.front() == '\'' && NeedsFormulaGuard(cell.substr(1))) cell.remove_prefix(1);
  return std::string(cell);
}

// A field the export always quotes, inner quotes doubled.
inline std::string QuotedCsvField(std::string_view text, CsvFormulas formulas = CsvFormulas::AsTyped) {
  const std::string cell = formulas == CsvFormulas::Guarded ? FormulaSafeText(text) : std::string(text);
  std::string q = "\"";
  for (const char c : cell) {
    q += c;
    if (c == '"') q += '"';
  }
  return q + "\"";
}

// A field quoted only when it holds a comma, a quote, CR or LF.
inline std::string CsvField(std::string_view text, CsvFormulas formulas = CsvFormulas::AsTyped) {
  const std::string cell = formulas == CsvFormulas::Guarded ? FormulaSafeText(text) : std::string(text);
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  return QuotedCsvField(cell);
}

}  // namespace kvt
