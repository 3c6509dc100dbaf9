/*
 * Fills the year's list folder from the first source that is there: last year's folder in the
 * shared folder, then the arc. files in the current folder. Both go through PutFolderInPlace,
 * whose result tells whether this station's folder was the one that took the name. Only then is
 * the recovery logged and are the arc. files removed.
 */
#include "startup/TimeAndLocationStep.h"

#include <string>
#include <utility>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/ToldOnce.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kTimes = "TnL-Times.txt";
constexpr const char* kLocations = "TnL-Locations.txt";

// RmDir takes only an empty folder, so the files go first.
void RemoveFolder(ProgramState& s, const std::string& folder) {
  for (const std::string& name : s.fs.List(folder + "\\*")) s.fs.Kill(folder + "\\" + name);
  s.fs.RmDir(folder);
}

// The lists (source, name) copied into a work folder renamed to folder;
// false when another station's folder took the name first.
bool PutFolderInPlace(ProgramState& s, const std::string& folder,
                      const std::vector<std::pair<std::string, std::string>>& lists) {
  const std::string station = s.shell ? s.shell->HostName() : "";
  const std::string work = folder + "." + (station.empty() ? std::string("station") : station) + ".new";
  // A start cut short may have left this work folder behind; its old files must not mix with the
  // new ones, and MkDir needs the name free.
  if (s.fs.FolderExists(work)) RemoveFolder(s, work);
  s.fs.MkDir(work);
  for (const auto& [from, name] : lists) {
    try {
      // A missing source is skipped, so the folder may end up with one list or none.
      if (s.fs.FileExists(from)) CopyBounded(s.fs, from, work + "\\" + name, kOutsideTextLimit);
    } catch (const FileError& e) {
      if (!TellIfRefused(s, e, "this year's lists start without it.")) throw;
    }
  }
  try {
    s.fs.Rename(work, folder);
  } catch (const FileError& e) {
    // Another station's rename came first: its folder stands and only this station's work folder
    // is removed. Other errors go up to the caller.
    if (e.Number() != ErrFileAlreadyExists) throw;
    RemoveFolder(s, work);
    return false;
  }
  return true;
}

}  // namespace

void TimeAndLocation(ProgramState& s) {
  const std::string base = s.core.sharing.SharedFolder();
  const std::string thisYear = base + TnLFolderName(s);
  const std::string folder = base + "TnL" + YearFolderName(s);
  const std::string lastYear = base + "TnL" + LastYearFolderName(s) + "\\";
  if (!s.fs.FolderExists(thisYear) && s.fs.FolderExists(lastYear)) {
    if (PutFolderInPlace(s, folder, {{lastYear + kTimes, kTimes}, {lastYear + kLocations, kLocations}})) {
      WriteMasterLog(s, "Recovered " + LastYearFolderName(s) + "'s TnL settings and posted them for this year.");
    }
  }
  const bool arcTimes = s.fs.FileExists(std::string("arc.") + kTimes);
  const bool arcLocations = s.fs.FileExists(std::string("arc.") + kLocations);
  // Asked again because the step above may just have made the folder, in which case the arc. files
  // stay unused.
  if (!s.fs.FolderExists(thisYear) && (arcTimes || arcLocations)) {
    const std::string times = std::string("arc.") + kTimes, locations = std::string("arc.") + kLocations;
    if (PutFolderInPlace(s, folder, {{times, kTimes}, {locations, kLocations}})) {
      // Only once the folder holds them: a cut start finds them again.
      if (arcTimes) {
        s.fs.Kill(times);
        WriteMasterLog(s, "TnL-Times recovered from installing data set");
      }
      if (arcLocations) {
        s.fs.Kill(locations);
        WriteMasterLog(s, "TnL-Locations recovered from installing data set");
      }
    }
  }
  if (s.fs.FolderExists(thisYear)) TraceAlways(s, "Using TnL");
}

}  // namespace kvt
