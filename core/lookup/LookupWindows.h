#pragma once
// The student search's windows as the search calls them. Without a screen
// (no window registry) a search that needs the user finds nobody.

namespace kvt {

struct ProgramState;

// ShowSpellCheck: frmSpellCheck modal for StudentName (stored form) with
// the student at ProbeRecordNo proposed; unloaded afterwards. StudentName
// ends "xxx", "cancel" (import stopped) or a found student in stored form.
void ShowSpellCheck(ProgramState& s);

// frmDuplicateNames modal, the current record one of the same-named
// students: the chosen one is current, or StudentName is "xxx" and
// CurrentRecordNo 0.
void ShowDuplicateNames(ProgramState& s);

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
