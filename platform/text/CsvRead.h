#pragma once
// The one reader of comma- or Tab-separated lines from outside (an
// export of another program): RFC 4180 quoting, one record a line. A line
// that does not read whole says why and gives no fields, so no caller can
// apply half of it. Bounds keep a hostile file from growing a line or its
// fields without end.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CsvText.h"

namespace kvt {

struct CsvLimits {
  std::size_t mostBytes = 4096;  // a line longer than this is refused
  std::size_t mostFields = 64;
};

enum class CsvLineEnd { Read, UnclosedQuote, TextAfterQuote, TooLong, TooManyFields };

struct CsvLine {
  CsvLineEnd end = CsvLineEnd::Read;
  std::vector<std::string> fields;  // empty unless Read
};

// The separator of a file: a Tab when its first line holds one, else a comma.
inline char CsvSeparatorOf(std::string_view firstLine) {
  return firstLine.find('\t') != std::string_view::npos ? '\t' : ',';
}

// One line without its line end (a CR left before it is dropped). A field
// that begins with a double quote (blanks before it aside) runs to the
// closing quote, "" standing for one quote, and the separator or the
// line's end must follow it (blanks aside); a quote inside an unquoted
// field is kept as it stands. Read into out, whose fields keep their room
// from line to line, so a file of many lines is read without an allocation
// a field; the end is out.end.
inline CsvLineEnd ReadCsvLineInto(std::string_view line, char separator, CsvLine& out, const CsvLimits& limits = {}) {
  const auto refuse = [&](CsvLineEnd end) {
    out.fields.clear();
    return out.end = end;
  };
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > limits.mostBytes) return refuse(CsvLineEnd::TooLong);
  std::size_t at = 0, count = 0;
  for (;;) {
    if (count == limits.mostFields) return refuse(CsvLineEnd::TooManyFields);
    if (count == out.fields.size()) out.fields.emplace_back();
    std::string& field = out.fields[count++];
    field.clear();
    // Blanks around a quoted field are the writer's spacing, not the value.
    std::size_t quote = at;
    while (quote < line.size() && line[quote] == ' ' && separator != ' ') ++quote;
    if (quote < line.size() && line[quote] == '"') {
      at = quote + 1;
      for (;;) {
        const std::size_t next = line.find('"', at);
        if (next == std::string_view::npos) return refuse(CsvLineEnd::UnclosedQuote);
        field.append(line.substr(at, next - at));
        at = next + 1;
        if (at < line.size() && line[at] == '"') {
          field += '"';
          ++at;
          continue;
        }
        break;
      }
      while (at < line.size() && line[at] == ' ' && separator != ' ') ++at;
      if (at < line.size() && line[at] != separator) return refuse(CsvLineEnd::TextAfterQuote);
    } else {
      const std::size_t end = line.find(separator, at);
      const std::size_t stop = end == std::string_view::npos ? line.size() : end;
      field.assign(line.substr(at, stop - at));
      at = stop;
    }
    if (at >= line.size()) {
      out.fields.resize(count);
      return out.end = CsvLineEnd::Read;
    }
    ++at;  // the separator
  }
}

// The same into a line of its own.
inline CsvLine ReadCsvLine(std::string_view line, char separator, const CsvLimits& limits = {}) {
  CsvLine out;
  ReadCsvLineInto(line, separator, out, limits);
  return out;
}

// One record from the start of rest, which is left after the record's
// line end (CR LF, LF or CR). A quoted field may hold line ends, as the
// writer keeps them, so a line whose quote is still open at its end goes
// on with the next one, the line end kept in the field; the bound on a
// line holds for the whole record. lines, when given, counts the lines the
// record took. Read into out, as ReadCsvLineInto.
inline CsvLineEnd ReadCsvRecordInto(std::string_view& rest, char separator, CsvLine& out, const CsvLimits& limits = {},
                                    std::size_t* lines = nullptr) {
  std::size_t from = 0, taken = 0;
  for (;;) {
    std::size_t stop = from;
    while (stop < rest.size() && rest[stop] != '\r' && rest[stop] != '\n') ++stop;
    ++taken;
    ReadCsvLineInto(rest.substr(0, stop), separator, out, limits);
    std::size_t after = stop;
    if (after < rest.size()) after += rest[after] == '\r' && after + 1 < rest.size() && rest[after + 1] == '\n' ? 2u : 1u;
    if (out.end != CsvLineEnd::UnclosedQuote || after >= rest.size()) {
      rest.remove_prefix(after);
      if (lines) *lines = taken;
      return out.end;
    }
    from = after;
  }
}

// The same into a record of its own.
inline CsvLine ReadCsvRecord(std::string_view& rest, char separator, const CsvLimits& limits = {},
                             std::size_t* lines = nullptr) {
  CsvLine out;
  ReadCsvRecordInto(rest, separator, out, limits, lines);
  return out;
}

// A comma-separated line of the program's own file, its cells read as
// guarded ones, with no cell a spreadsheet would run: as it stands when it
// has none (or the guard is off), else written again with an apostrophe
// before each such cell; a line that does not read is one cell.
inline std::string FormulaSafeCsvLine(const std::string& line, CsvFormulas formulas) {
  if (formulas == CsvFormulas::AsTyped) return line;
  const CsvLine read = ReadCsvLine(line, ',');
  if (read.end != CsvLineEnd::Read) return CsvField(line, formulas);
  bool runs = false;
  for (const std::string& field : read.fields) runs = runs || RunsAsFormula(field);
  if (!runs) return line;
  std::string out;
  for (std::size_t k = 0; k < read.fields.size(); ++k) {
    const std::string& field = read.fields[k];
    out += (k > 0 ? "," : "") + CsvField(RunsAsFormula(field) ? "'" + field : field);
  }
  return out;
}

// Why a line was not read, for a report.
inline std::string_view CsvLineProblem(CsvLineEnd end) {
  switch (end) {
    case CsvLineEnd::Read: return "";
    case CsvLineEnd::UnclosedQuote: return "a quote is not closed";
    case CsvLineEnd::TextAfterQuote: return "text follows a closing quote";
    case CsvLineEnd::TooLong: return "the line is too long";
    case CsvLineEnd::TooManyFields: return "the line has too many fields";
  }
  return "";
}

}  // namespace kvt
