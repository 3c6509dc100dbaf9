#pragma once
// The data-file check: which of the ten data files stand in the data
// folder, reloading them from removable media (drive a:, mapped through the
// drive table of the installation settings), and the restore of the Shift
// or Alt Cancel from the weekday back-up sets.
//
// A reload replaces a data file only through one crash-safe rewrite, and a
// copy on the media that holds less than the data folder (fewer students,
// fewer extension records, fewer bytes) replaces it only on the user's Yes.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

struct CheckedDataFile {
  const char* name;     // "kvt.dat"
  const char* control;  // "chkKVT"
  bool required;        // the program does not make it again by itself
};
// The ten files in the window's order, the required ones first.
const std::vector<CheckedDataFile>& CheckedDataFiles();

inline constexpr const char* kReloadMedia = "a:\\";

// A check box caption with " [ok]" once.
std::string WithOkMark(const std::string& caption);

enum class ReloadOutcome { Reloaded, KeptLonger, NotOnMedia };

// One file reloaded from the media folder (program path ending in "\\";
// the data files closed first).
ReloadOutcome ReloadDataFile(ProgramState& s, const std::string& media, const CheckedDataFile& file);

// The Shift/Alt Cancel's restore: a missing extend.dat or teacher.dat comes
// back from the newest weekday set that holds it (told when none does); a
// missing kvt.dat or site.dat leaves bump.tmp for the next start.
void RestoreMissingFromBackUpSets(ProgramState& s);

}  // namespace kvt
