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

// Whether text is a plain number ("-12", "3.5", "-.5"), blanks around it
// aside (a fixed-width field pads "-12       "): such a cell is no formula.
inline bool IsCsvNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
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

// Whether a cell beginning with c may need the guard (an apostrophe may
// stand before a start that runs): false lets a writer pass the cell
// over without a look at the rest.
inline bool StartMayNeedFormulaGuard(char c) { return c == '\'' || RunsAsFormula(std::string_view(&c, 1)); }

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
inline bool HoldsFormulaGuard(std::string_view cell) {
  return !cell.empty() && cell.front() == '\'' && NeedsFormulaGuard(cell.substr(1));
}
inline std::string FormulaGuardRemoved(std::string_view cell) {
  if (HoldsFormulaGuard(cell)) cell.remove_prefix(1);
  return std::string(cell);
}
// The same in place.
inline void RemoveFormulaGuard(std::string& cell) {
  if (HoldsFormulaGuard(cell)) cell.erase(0, 1);
}

// A field the export always quotes, inner quotes doubled, put at the end of
// out: a pass writing many lines keeps one buffer.
inline void AppendQuotedCsvField(std::string& out, std::string_view text, CsvFormulas formulas = CsvFormulas::AsTyped) {
  out += '"';
  if (formulas == CsvFormulas::Guarded && NeedsFormulaGuard(text)) out += '\'';
  // Whole runs between quotes, each quote written twice.
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"')) {
    out.append(text.data(), quote + 1);
    out += '"';
    text.remove_prefix(quote + 1);
  }
  out.append(text.data(), text.size());
  out += '"';
}

// A field quoted only when it holds a comma, a quote, CR or LF, put at the
// end of out.
inline void AppendCsvField(std::string& out, std::string_view text, CsvFormulas formulas = CsvFormulas::AsTyped) {
  for (const char c : text) {
    // One test for the four bytes that quote, all below '-'.
    if (static_cast<unsigned char>(c) <= ',' && (c == ',' || c == '"' || c == '\r' || c == '\n'))
      return AppendQuotedCsvField(out, text, formulas);
  }
  if (formulas == CsvFormulas::Guarded && NeedsFormulaGuard(text)) out += '\'';
  out.append(text.data(), text.size());
}

inline std::string QuotedCsvField(std::string_view text, CsvFormulas formulas = CsvFormulas::AsTyped) {
  std::string out;
  AppendQuotedCsvField(out, text, formulas);
  return out;
}

inline std::string CsvField(std::string_view text, CsvFormulas formulas = CsvFormulas::AsTyped) {
  std::string out;
  AppendCsvField(out, text, formulas);
  return out;
}

}  // namespace kvt
