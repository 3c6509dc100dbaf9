#pragma once
// The file of all entries read and checked whole before the import clears
// anything: a line that does not read, or whose entry is not eight
// characters, refuses the file, so no half-read file empties a history.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvt::maintenance {

struct ImportLine {
  std::string studentId;  // trailing blanks cut
  std::string name;       // last name, a blank, first name
  std::string entry;      // empty: the student's no-entries line
  bool hasNote = false;
  std::string dateText;
  std::string description;     // field 15, as the history grid shows it
  std::string time, location;  // empty from a line written without them
  std::string notePath;        // after "]["; empty without a note
};

struct ImportFile {
  std::vector<ImportLine> lines;
  std::size_t refusedLine = 0;  // 1-based; 0 when every line was read
  std::string why;
};

// Time and location are read from a line that carries them (written by a
// station with the time-and-location folder), whatever this station has.
ImportFile ReadImportFile(std::span<const std::string_view> lines);
ImportFile ReadImportFile(const std::vector<std::string>& lines);

}  // namespace kvt::maintenance
