#pragma once
// What the name search windows offer and do, apart from the screen: the
// names of the spelling window, the spelling correction, the run of
// same-named students, and the students whose name holds a word.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/StudentOnFile.h"
#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

// Every student 1 to j in comma form, placeholders ("Zyyy") left out.
std::vector<std::string> SpellingChoices(ProgramState& s);
// The name the spelling window proposes for the searched name (stored
// form), in comma form: the one student whose name holds the searched words
// in another order ("Gargarson Blair" typed surname first where a display
// form was asked for) or whose ID is one of them; else the student at
// ProbeRecordNo (the last student when the name would stand after all).
// "" when the file holds no student.
std::string ProposedSpelling(ProgramState& s, const std::string& searched);
// The student was found under another spelling and takes the searched one
// (comma form): its old line goes to exceptions.tmp, the new name is
// written and moved into order. Returns the student where it moved to.
StudentOnFile CorrectSpelling(ProgramState& s, StudentOnFile student, const std::string& newSpelling);

// The same-named students around the found one, at most 12, from the
// first of the run.
struct DuplicateRun {
  std::uint32_t first = 0;
  std::vector<StudentRecord> students;
};
inline constexpr std::size_t kMostDuplicatesOffered = 12;
DuplicateRun FindDuplicateRun(ProgramState& s, const StudentOnFile& found);
// Display name, grade text, "  [" ID "]   " and the roll teacher's code
// (left off when it is "none").
std::string DuplicateOptionCaption(const ProgramState& s, const StudentRecord& r);
// "We have found  3 students with the name you are seeking."
std::string DuplicatesFoundText(std::size_t count);

// The students whose display form, lower-cased, holds the word
// (lower-cased), in file order; placeholders and end markers left out.
struct NameMatch {
  std::string line;  // display form, lower case
  std::uint32_t recordNo = 0;
};
std::vector<NameMatch> FirstNameMatches(ProgramState& s, const std::string& word,
                                        const std::function<void(std::uint32_t)>& progress = {});
// The matched students as the photo list takes them: 28-character name
// and StudentID, read again from their records.
std::vector<std::pair<std::string, std::string>> PhotoRows(ProgramState& s, const std::vector<std::uint32_t>& recordNos);

// The entry window frmInfractions is on the screen (the entry port's answer).
bool EntryWindowVisible(ProgramState& s);

}  // namespace kvt
