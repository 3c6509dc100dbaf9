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

#include "platform/text/OutsideCsv.h"

namespace kvt::maintenance {

// Views into the bytes read or into the reader's room the ImportFile holds:
// a file of hundreds of thousands of lines is not copied value by value.
struct ImportLine {
  std::string_view studentId;  // trailing blanks cut
  std::string_view lastName, firstName;
  std::string_view entry;      // empty: the student's no-entries line
  bool hasNote = false;
  std::string_view dateText;
  std::string_view description;     // field 15, as the history grid shows it
  std::string_view time, location;  // empty from a line written without them
  std::string_view notePath;        // after "]["; empty without a note

  // Last name, a blank, first name: the wait window's caption.
  std::string Name() const;
};

struct ImportFile {
  std::vector<ImportLine> lines;
  std::vector<std::string_view> texts;  // each line's bytes as the file holds them (views into the bytes read)
  std::size_t refusedLine = 0;  // 1-based; 0 when every line was read
  std::string why;
  OutsideCsv read;  // holds the values the reader unquoted or converted
};

// Time and location are read from a line that carries them (written by a
// station with the time-and-location folder), whatever this station has.
// The views point into bytes, which must outlive the result, and into the
// result itself (it moves, it is not copied).
ImportFile ReadImportFile(std::string_view bytes);

}  // namespace kvt::maintenance
