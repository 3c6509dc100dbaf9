#pragma once
// The site's own word set, mdc.txt: "#student", "#students", "#phone",
// "#longPhone", "#grade", "#grades" each followed by its value line, and a
// "#Set" block of pod names ("<n> <name>" lines up to "done"). A pod
// number outside 0 to 14, or a line that is not one, is left out: the
// grade text has no place for it.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

struct WordSet {
  std::string student = "Student", students = "Students";
  std::string phone = "Phone", longPhone = "Home Phone Number";
  std::string grade = "Grade", grades = "Grades";
  bool phoneGiven = false;  // "#phone" turns the birth-date reading of the phone field on
  std::array<std::optional<std::string>, 15> pods{};
};

WordSet ReadWordSet(const std::vector<std::string>& lines);

// The main window's captions the word set gives.
struct WordSetCaptions {
  std::string addStudent, studentRecord, contactHome, studentsFrame;
};
WordSetCaptions CaptionsFor(const WordSet& words);

// ValdruneMods: mdc.txt of the data folder into the program's words and
// pod names (ModSetActive), and the main window retitled.
void ValdruneMods(ProgramState& s);

}  // namespace kvt
