#pragma once
// Student ID numbers taken from StuIDs.csv of the data folder: one student
// a line (last name, first name, ID), read whole by the outside-file
// reader, so a line with a field too many or too few is refused by itself
// and never shifts the students after it. Every change is written as one
// (the records, their exception lines and the note of the folder renames
// to come), the ID-named files follow, each new ID is posted as an ID
// edit is, and the file is put in order again.

#include <cstddef>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kStudentIdFile = "StuIDs.csv";

struct StuIdLine {
  std::size_t number = 0;  // from 1
  std::string last, first, id;
};
struct StuIdRefused {
  std::size_t number = 0;  // 0: not of one line
  std::string why;
};
struct StuIdFile {
  std::vector<StuIdLine> lines;
  std::vector<StuIdRefused> refused;
};

// Blank lines are passed over. The ID keeps its first 10 characters and
// must stand as a file name (StudentIdPathComponent).
StuIdFile ReadStudentIdLines(const std::vector<std::string>& lines);

struct StuIdImport {
  std::size_t changed = 0;
  std::vector<StuIdRefused> refused;
  std::string failure;  // the records could not be written: nothing changed
};

// Each line's student found by name (the search's own windows for a name
// not found; one given up is listed), its ID taken unless another student
// holds it or its files cannot follow.
StuIdImport ImportStudentIds(ProgramState& s, const StuIdFile& file);

// "Your student ID numbers have been imported." with the lines not taken.
std::string StudentIdClosingText(const StuIdImport& done);

}  // namespace kvt
