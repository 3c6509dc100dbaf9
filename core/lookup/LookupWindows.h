#pragma once
// The student search's windows as the search calls them: each is given
// what it asks about and returns the student chosen as a value; the
// record buffer is left as it was. Without a screen (no window registry) a
// search that needs the user finds nobody.

#include <optional>
#include <string>

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

enum class SpellCheckResult {
  NothingChosen,   // name "xxx"
  ImportStopped,   // name "cancel"
  StudentCurrent,  // student the chosen one, name its stored form
};
struct SpellingChoice {
  SpellCheckResult result = SpellCheckResult::NothingChosen;
  std::optional<StudentOnFile> student;  // StudentCurrent only
  std::string name;
};
// frmSpellCheck modal for the searched name (stored form) with the student
// at ProbeRecordNo proposed; unloaded afterwards.
SpellingChoice ChooseSpelling(ProgramState& s, const std::string& searched);
// ShowSpellCheck: ChooseSpelling in the register protocol: StudentName in
// and out, the chosen student made current (CurrentRecordNo 0 when none).
SpellCheckResult ShowSpellCheck(ProgramState& s);

// What the same-name window settled: the chosen student (without a screen
// the one found) and the name the search goes on with; no student when
// the user chose nobody (name "xxx").
struct SameNameChoice {
  std::optional<StudentOnFile> student;
  std::string name;
};
// frmDuplicateNames modal about the found student, one of several of its
// name; name is the name searched.
SameNameChoice ChooseAmongSameNames(ProgramState& s, const StudentOnFile& found, const std::string& name);

enum class ShortNameResult {
  NothingChosen,   // answer "xxx"
  NameToSearch,    // name holds the chosen name (display form)
  StudentCurrent,  // a search inside the window found the student
};
struct ShortNameChoice {
  ShortNameResult result = ShortNameResult::NothingChosen;
  std::optional<StudentOnFile> student;  // StudentCurrent only
  std::string answer;                    // what the register protocol leaves in AskAnswer
  std::optional<std::string> name;       // and in StudentName; none: left as it was
  bool searchedInVain = false;           // a search inside the window found nobody
};
// AskShortName: two beeps, then frmShortName modal about the one word
// typed. When the window is already open (a nested ask of one word), it
// asks about the new word in place and this returns NothingChosen.
ShortNameChoice AskShortName(ProgramState& s, const std::string& word);

// Makes the three windows known to the registry (nothing without one).
void RegisterLookupWindows(ProgramState& s);

}  // namespace kvt
