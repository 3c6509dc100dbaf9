#pragma once
// The file of all entries read and checked whole before the import clears
// anything, the way every import reads a file from another program
// (platform/text/OutsideCsv.h: a quoted field whole with its line breaks,
// UTF-8 made Windows-1252, a heading row left out): a line that does not
// read, whose field count is none the export writes, whose entry is not
// eight characters, or whose taken value holds a control character or a
// character Windows-1252 lacks, refuses the file, so no half-read file
// empties a history and no Tab splits a time-and-location line.

#include <cstddef>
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
  std::vector<std::string_view> texts;  // each line's bytes as the file holds them (views into the bytes read)
  std::size_t refusedLine = 0;  // 1-based; 0 when every line was read
  std::string why;
};

// Time and location are read from a line that carries them (written by a
// station with the time-and-location folder), whatever this station has.
// The views point into bytes, which must outlive the result.
ImportFile ReadImportFile(std::string_view bytes);

}  // namespace kvt::maintenance
