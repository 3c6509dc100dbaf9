/*
 * Reads the time and location pick lists from a folder under the shared folder and switches the
 * feature on or off. The presence of TnL-Times.txt is itself the switch, looked up afresh on each
 * call, so no state is kept here.
 */
#include "entry/lines/TimesAndLocations.h"

#include "core/calendar/SchoolYear.h"
#include "core/settings/TimesListSwitch.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::string TimesAndLocationsFolder(const ProgramState& s) { return s.core.sharing.SharedFolder() + TnLFolderName(s); }

bool TimesAndLocationsOn(const ProgramState& s) {
  return s.fs.FileExists(TimesAndLocationsFolder(s) + "TnL-Times.txt");
}

std::vector<std::string> TimeItems(ProgramState& s) {
  const std::string file = TimesAndLocationsFolder(s) + "TnL-Times.txt";
  return s.fs.FileExists(file) ? ReadBoundedLines(s.fs, file, kOutsideTextLimit) : std::vector<std::string>{};
}

std::vector<std::string> LocationItems(ProgramState& s) {
  const std::string folder = TimesAndLocationsFolder(s);
  const std::string file = folder + "TnL-Locations.txt";
  if (!s.fs.FileExists(file)) {
    // Without the folder the result is empty and nothing is created.
    if (!s.fs.FolderExists(folder)) return {};
    // The new file is read back below, so the first caller gets the same "--" entry as later ones.
    ReplaceLines(s.fs, file, {"--"});
  }
  return ReadBoundedLines(s.fs, file, kOutsideTextLimit);
}

void SwitchTimesFile(ProgramState& s, bool on) {
  const std::string folder = TimesAndLocationsFolder(s);
  // Without the folder there is no list to rename, so the call does nothing.
  if (!s.fs.FolderExists(folder)) return;
  // The list being switched to wins over a stale copy in its place.
  SwitchTimesList(s.fs, folder, on);
}

}  // namespace kvt
