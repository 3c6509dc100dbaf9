#pragma once
// The original routines lend School, the school's name, as a mode word
// for the length of a call: a routine deep inside reads the mode from
// there instead of from an argument. Code lends a mode only through
// LentSchoolMode and asks for one only through InMode, so the words live
// here alone.

#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

enum class SchoolMode {
  SkipCheck,         // opening the files leaves the order check alone
  ShutDown,          // the program is closing
  DataRecovery,      // lost records are being brought back
  PublishAtStartUp,  // the start-up's publishing run
  LastYearFetch,     // the copier fetches this year's published set at the hand-over
  RecoverArchive,    // the copier carries last year's set to or from the shared folder
  NotYetKnown,       // the back-up wizard runs before the settings are loaded
};

// The word a mode puts in School.
std::string_view SchoolModeWord(SchoolMode mode);

// Whether School holds the mode's word.
bool InMode(const ProgramState& s, SchoolMode mode);

// Lends School the mode's word; the school's name comes back when it
// goes, also when the call throws.
class LentSchoolMode {
 public:
  LentSchoolMode(ProgramState& s, SchoolMode mode);
  ~LentSchoolMode();
  LentSchoolMode(const LentSchoolMode&) = delete;
  LentSchoolMode& operator=(const LentSchoolMode&) = delete;

 private:
  ProgramState& s_;
  std::string kept_;
};

// The import wizard's mode: HeaderFontSize holds "frmImport" while it
// runs, and the spelling window offers Skip and Cancel.
bool InImportMode(const ProgramState& s);

// Lends HeaderFontSize the import mode's word for one search and gives the
// font size back when it goes, also on a throw: the printed lists read the
// same field as their heading size, so a window left open must not keep it.
class LentImportMode {
 public:
  explicit LentImportMode(ProgramState& s);
  ~LentImportMode();
  LentImportMode(const LentImportMode&) = delete;
  LentImportMode& operator=(const LentImportMode&) = delete;

 private:
  ProgramState& s_;
  std::string kept_;
};

}  // namespace kvt
