#pragma once
// The import file read whole and split line by line (comma- or
// Tab-separated, RFC 4180 quotes, CR LF or LF). The file comes from
// another program: a line that does not read is kept with its problem, so
// the report can list it and nothing of it is applied.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/CsvRead.h"

namespace kvt {
class FileSystem;
}  // namespace kvt

namespace kvt::roster {

struct ImportLine {
  std::size_t number = 0;  // from 1, as the user sees the file
  CsvLineEnd end = CsvLineEnd::Read;
  std::vector<std::string> values;  // blanks at both ends cut
  bool Blank() const;               // read, and every value empty
};

struct ImportFile {
  char separator = ',';
  std::vector<ImportLine> lines;
  bool tooLarge = false;  // larger than the bound: nothing read
};

// A file larger than this is refused before it is read.
inline constexpr std::size_t kImportFileMostBytes = 64u << 20;

// FileError when the file cannot be read.
ImportFile ReadImportFile(const FileSystem& fs, const std::string& path);
// The same for the file's bytes.
ImportFile SplitImportFile(const std::string& bytes);

}  // namespace kvt::roster
