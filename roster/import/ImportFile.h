#pragma once
// The import file read whole, one record at a time, the way every import
// reads a file from another program (platform/text/OutsideCsv.h): comma-
// or Tab-separated, RFC 4180 quotes, a quoted field whole with its line
// breaks, UTF-8 made Windows-1252. A line that does not read is kept with
// its problem, so the report can list it and nothing of it is applied; a
// heading row first is recognised and left out.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/OutsideCsv.h"

namespace kvt {
class FileSystem;
}  // namespace kvt

namespace kvt::roster {

struct ImportLine {
  std::size_t number = 0;  // the line it begins on, from 1, as the user sees the file
  std::size_t lines = 1;   // lines it took: more when a quoted field holds line breaks
  CsvLineEnd end = CsvLineEnd::Read;
  std::vector<std::string> values;  // blanks at both ends cut
  std::vector<CsvValueFault> faults;  // one a value: what keeps it out of a record
  bool Blank() const;  // read, and every value empty
};

struct ImportFile {
  char separator = ',';
  std::vector<ImportLine> lines;  // the heading row left out
  std::size_t headingLine = 0;    // the file's line of headings; 0: none
  bool tooLarge = false;  // larger than the bound: nothing read
};

// FileError when the file cannot be read (or is no regular file).
ImportFile ReadImportFile(const FileSystem& fs, const std::string& path);
// The same for the file's bytes.
ImportFile SplitImportFile(const std::string& bytes);

// A line of column headings ("Student ID", "Last Name", ...): no value
// holds a digit and two or more name fields the import knows.
bool IsHeadingLine(const std::vector<std::string>& values);

}  // namespace kvt::roster
