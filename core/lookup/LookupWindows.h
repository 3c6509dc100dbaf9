#pragma once
// The student search's windows as the search calls them. Without a screen
// (no window registry) a search that needs the user finds nobody.

namespace kvt {

struct ProgramState;

enum class SpellCheckResult {
  NothingChosen,   // StudentName "xxx", CurrentRecordNo 0
  ImportStopped,   // StudentName "cancel", CurrentRecordNo 0
  StudentCurrent,  // StudentName the found student in stored form
};
// ShowSpellCheck: frmSpellCheck modal for StudentName (stored form) with
// the student at ProbeRecordNo proposed; unloaded afterwards.
SpellCheckResult ShowSpellCheck(ProgramState& s);

enum class DuplicateChoice {
  StudentCurrent,  // the chosen student (without a screen: the one found)
  NoneChosen,      // StudentName "xxx", CurrentRecordNo 0
};
// frmDuplicateNames modal, the current record one of the same-named
// students.
DuplicateChoice ShowDuplicateNames(ProgramState& s);

enum class ShortNameResult {
  NothingChosen,   // AskAnswer "xxx"
  NameToSearch,    // StudentName holds the chosen name (display form)
  StudentCurrent,  // a search inside the window made the student current
};
// AskShortName: two beeps, then frmShortName modal about AskAnswer. When
// the window is already open (a nested ask of one word), it asks about
// the new word in place and this returns NothingChosen.
ShortNameResult AskShortName(ProgramState& s);

// Makes the three windows known to the registry (nothing without one).
void RegisterLookupWindows(ProgramState& s);

}  // namespace kvt
