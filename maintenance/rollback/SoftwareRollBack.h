#pragma once
// Putting an earlier program copy back. The copies are "<KVTDIR>.<version>.exe"
// in the program folder (and, shared, in the shared folder); only names of
// that exact form with a readable version date are taken. A copy goes in
// only when its signature verifies (InstallSignedCopy), and the program
// starts again by its path, without a command interpreter.

#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr std::size_t kSoftwarePlaces = 6;

// The version date of a copy's name ("kvt21.06-01-21.exe" in kvt21 gives
// "06-01-21"); nothing for any other name.
std::optional<std::string> CopyVersion(const std::string& kvtDir, const std::string& fileName);
std::string CopyFileName(const std::string& kvtDir, const std::string& version);

// The copies of this year in the shared folder that the program folder
// lacks, brought over with their signatures (each through a work name).
// A copy that cannot be fetched is left out; the others still come.
void FetchSharedCopies(ProgramState& s);

// The versions of the program folder's copies in listing order.
std::vector<std::string> ProgramCopyVersions(ProgramState& s);

// What the list shows: the last six versions, which of them is the running
// one (shown gray), and the one chosen (-1: none, the roll-back is not
// offered).
struct SoftwareChoices {
  std::vector<std::string> versions;
  int running = -1;
  int chosen = -1;
};
SoftwareChoices ChooseSoftware(std::vector<std::string> versions, const std::string& runningVersion);

// The copy of version installed in place of the program and the program
// started again; ends the program then. Returns only when nothing was
// changed: the copy missing or its signature not verifying (the user is
// told, the master log gets the reason).
void RollBackSoftware(ProgramState& s, const std::string& version);

}  // namespace kvt
