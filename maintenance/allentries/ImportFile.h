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
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/OutsideCsv.h"

namespace kvt::maintenance {

// Views into the bytes read or into the reader's room the ImportFile holds:
// a file of hundreds of thousands of lines is not copied value by value.
// A line whose bytes through the first name are the line before's takes
// that line's three views (the same bytes, the same view).
struct ImportLine {
  std::string_view studentId;  // trailing blanks cut
  std::string_view lastName, firstName;
  std::string_view entry;      // empty: the student's no-entries line
  bool hasNote = false;
  std::string_view dateText;
  std::string_view description;     // field 15, as the history grid shows it; only where ReadsDescription
  std::string_view time, location;  // empty from a line written without them
  std::string_view notePath;        // after "]["; empty without a note

  // Last name, a blank, first name: the wait window's caption.
  std::string Name() const;
};

// The short texts of a student's lines (an ID, a name, the bytes through
// the first name) compared without the general compare's call: eight
// bytes at a time, the last eight (or four) overlapping.
[[gnu::always_inline]] inline bool SameBytes(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char *x = a.data(), *y = b.data();
  if (x == y) return true;  // a line that took the line before's views
  const auto same = [&](std::size_t at, auto word) {
    decltype(word) u = 0, v = 0;
    std::memcpy(&u, x + at, sizeof u);
    std::memcpy(&v, y + at, sizeof v);
    return u == v;
  };
  if (n >= 8) {
    for (std::size_t at = 0; at + 8 < n; at += 8)
      if (!same(at, std::uint64_t{})) return false;
    return same(n - 8, std::uint64_t{});
  }
  if (n >= 4) return same(0, std::uint32_t{}) && same(n - 4, std::uint32_t{});
  return n == 0 || std::memcmp(x, y, n) == 0;
}

// A direct assignment written with "." for its consequence (character 5):
// the one entry whose description the import reads (StoredEntryInPlace).
inline bool ReadsDescription(std::string_view entry) {
  return entry.size() == 8 && entry[0] == 'A' && entry[4] == '.';
}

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
