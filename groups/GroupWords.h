#pragma once
// The site's words the groups windows show (the level word, the grade
// words of the site's own word set), read in this one place.

#include <string>

namespace kvt {

struct ProgramState;

struct GroupWords {
  std::string level = "Quorin Level";
  std::string grade = "Grade";
  std::string grades = "Grades";
  std::string phone = "Phone";
  bool birthDateInPhone = false;
  bool modSet = false;  // the site's own word set is in force
};

GroupWords GroupWordsOf(const ProgramState& s);

}  // namespace kvt
