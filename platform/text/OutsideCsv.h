#pragma once
// The one way a CSV file from another program is read, by every import:
// a byte order mark dropped; a file that reads as UTF-8 throughout (a mark,
// or high bytes that all read as UTF-8) has its values made Windows-1252,
// any other file is taken as Windows-1252 already; one record at a time,
// a quoted field whole with its line breaks, so a line break inside quotes
// never starts the next student. A value that holds a control character
// (NUL, a line break, a Tab, ...) or a character Windows-1252 cannot write
// is marked, and the caller refuses the record when it takes that value:
// the student file, the time-and-location file and every export are one
// line a record, one byte a character.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CsvRead.h"
#include "platform/text/Utf8Text.h"

namespace kvt {

enum class CsvValueFault : std::uint8_t { None, Nul, LineBreak, Tab, Control, NotWindows1252 };

struct OutsideRecord {
  std::size_t line = 0;    // the file's line it begins on, from 1
  std::size_t lines = 1;   // lines it takes: more when a quoted field holds line breaks
  std::string_view text;   // its bytes as the file holds them, the line end left out
  CsvLineEnd end = CsvLineEnd::Read;
  std::vector<std::string> values;     // Windows-1252; empty unless read
  std::vector<CsvValueFault> faults;   // one a value
  // Read, and every value empty: a line that says nothing.
  bool Blank() const {
    if (end != CsvLineEnd::Read) return false;
    for (const std::string& v : values)
      if (!v.empty()) return false;
    return true;
  }
};

struct OutsideCsv {
  char separator = ',';
  bool utf8 = false;
  std::vector<OutsideRecord> records;  // views into the bytes read
};

namespace outside_csv_detail {

// Bytes Windows-1252 gives no character (a file that is not UTF-8 and holds
// them is not Windows-1252 either).
inline bool UnassignedCp1252(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

inline CsvValueFault FaultOf(std::string_view value) {
  CsvValueFault fault = CsvValueFault::None;
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) return CsvValueFault::Nul;
    if (c == '\r' || c == '\n') fault = CsvValueFault::LineBreak;
    else if (c == '\t' && fault == CsvValueFault::None) fault = CsvValueFault::Tab;
    else if ((c < 0x20 || c == 0x7F) && c != '\t' && fault == CsvValueFault::None) fault = CsvValueFault::Control;
    else if (UnassignedCp1252(c) && fault == CsvValueFault::None) fault = CsvValueFault::NotWindows1252;
  }
  return fault;
}

}  // namespace outside_csv_detail

// The file's bytes read into records (the views point into bytes, which
// must outlive the result). separator: the file's, else found on its
// first line (a Tab when it holds one, else a comma).
inline OutsideCsv ReadOutsideCsv(std::string_view bytes, std::optional<char> separator = std::nullopt,
                                 const CsvLimits& limits = {}) {
  OutsideCsv file;
  if (bytes.starts_with(kUtf8ByteOrderMark)) {
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
    file.utf8 = true;
  }
  file.utf8 = file.utf8 || (HasHighBytes(bytes) && IsUtf8Text(bytes));
  file.separator = separator ? *separator : CsvSeparatorOf(bytes.substr(0, bytes.find_first_of("\r\n")));
  std::size_t line = 1;
  for (std::string_view rest = bytes; !rest.empty();) {
    const std::string_view before = rest;
    std::size_t lines = 1;
    CsvLine read = ReadCsvRecord(rest, file.separator, limits, &lines);
    OutsideRecord& record = file.records.emplace_back();
    record.line = line;
    record.lines = lines;
    line += lines;
    record.text = before.substr(0, before.size() - rest.size());
    while (!record.text.empty() && (record.text.back() == '\n' || record.text.back() == '\r'))
      record.text.remove_suffix(1);
    record.end = read.end;
    record.values = std::move(read.fields);
    record.faults.assign(record.values.size(), CsvValueFault::None);
    for (std::size_t k = 0; k < record.values.size(); ++k) {
      std::string& v = record.values[k];
      if (file.utf8 && HasHighBytes(v)) {
        if (std::optional<std::string> converted = Cp1252FromUtf8(v)) {
          v = std::move(*converted);
        } else {
          record.faults[k] = CsvValueFault::NotWindows1252;
          continue;
        }
      }
      record.faults[k] = outside_csv_detail::FaultOf(v);
    }
  }
  return file;
}

// What a fault is, for the line's refusal: "field 3 holds a line break".
inline std::string CsvValueFaultText(std::size_t column, CsvValueFault fault) {
  const char* what = "";
  switch (fault) {
    case CsvValueFault::None: return "";
    case CsvValueFault::Nul: what = "a NUL byte"; break;
    case CsvValueFault::LineBreak: what = "a line break"; break;
    case CsvValueFault::Tab: what = "a Tab"; break;
    case CsvValueFault::Control: what = "a control character"; break;
    case CsvValueFault::NotWindows1252: what = "a character the data files cannot hold"; break;
  }
  return "field " + std::to_string(column + 1) + " holds " + what;
}

// "the line has 3 fields where 4 are expected".
inline std::string CsvFieldCountText(std::size_t have, std::string_view expected) {
  return "the line has " + std::to_string(have) + (have == 1 ? " field" : " fields") + " where " +
         std::string(expected) + " expected";
}

// A heading row: no value holds a digit (every record names a student by
// an ID or a date), and two or more values are headings the import knows,
// compared by their letters alone ("Student ID", "student_id", "STUDENTID").
inline bool IsCsvHeadingRow(const std::vector<std::string>& values, std::initializer_list<std::string_view> known) {
  std::size_t named = 0;
  for (const std::string& v : values) {
    std::string letters;
    for (const char c : v) {
      if (c >= '0' && c <= '9') return false;
      if (c >= 'A' && c <= 'Z') letters += static_cast<char>(c - 'A' + 'a');
      if (c >= 'a' && c <= 'z') letters += c;
    }
    for (const std::string_view heading : known)
      if (letters == heading) ++named;
  }
  return named >= 2;  // one alone could be a student's name ("Roll", "Grade")
}

}  // namespace kvt
