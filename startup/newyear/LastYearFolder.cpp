/*
 * Turns last school year's folder into an archive, moves the user on to this year's data, and
 * keeps the shared folder's copy of the old year in step. LastYearDir drives the hand-over: it
 * clears the data folder and then, when this year's folder stands beside it, fetches the new data
 * or asks for it, which can end the program. RecoverArchive and PublishArchive run the same copy
 * in opposite directions. Year folders are reached as "..\" plus a name, so the current folder
 * decides which ones are meant.
 */
#include "startup/newyear/LastYearFolder.h"

#include <string>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/services/PortCalls.h"
#include "core/services/SchoolMode.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "startup/FileSteps.h"
#include "startup/YearNames.h"
#include "startup/newyear/NewYearFolders.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Entries must be in lower case, since they are compared exactly with a lower-cased file name. One
// written with a capital would never match, and its file would be deleted.
const char* const kLastYearKeepList[] = {"alwaysprintcomments.txt", "dtbs.dat",    "qxalias.dat", "myid.txt",
                                         "qw.dat",                  "nz.dat",      "multidir.txt", "kvt.dat",
                                         "site.dat",                "extend.dat",  "maindata.dat", "teacher.dat",
                                         "flag.dat",                "maker.dat"};

// The published names carry the year folder: last year's set is copied
// under last year's name, and this year's comes back when the copy ends,
// also on a throw.
class LastYearsNameLent {
 public:
  // The flag is a plain bool, not a count: an inner instance would switch it off while the outer
  // one still needs it, so these must not be nested.
  explicit LastYearsNameLent(ProgramState& s) : s_(s) { s_.core.lastYearsNamesLent = true; }
  ~LastYearsNameLent() { s_.core.lastYearsNamesLent = false; }
  LastYearsNameLent(const LastYearsNameLent&) = delete;
  LastYearsNameLent& operator=(const LastYearsNameLent&) = delete;

 private:
  ProgramState& s_;
};

// Both guards live until OpenWindow returns or throws, so the whole copy runs under last year's
// names and in the archive mode.
void CopyLastYearsSet(ProgramState& s, const std::string& from, const std::string& to) {
  const LastYearsNameLent lastYearsName(s);
  const LentSchoolMode mode(s, SchoolMode::RecoverArchive);
  OpenWindow(s, s.ports.sharing.copyDataFiles, from, to);
}

void RemoveLastYearsPrograms(ProgramState& s, const std::string& folder) {
  // With no shared folder set the name is empty, and the pattern would no longer be tied to the
  // folder meant.
  if (folder.empty()) return;
  const std::string pattern = WithBackslash(folder) + LastYearFolderName(s) + ".*.exe";
  if (!s.fs.List(pattern).empty()) s.fs.Kill(pattern);
}

// The hand-over when this year's folder is there but still empty.
void FetchOrAskForThisYear(ProgramState& s) {
  const std::string thisYear = "..\\" + YearFolderName(s) + "\\";
  // kvt.dat is the sign that this year's folder is already filled. This is the one way back to the
  // caller; the other paths end the program.
  if (s.fs.FileExists(thisYear + "kvt.dat")) return;
  if (!s.fs.FileExists(thisYear + "sharing.txt")) {
    OpenWindow(s, s.ports.startup.showNewYearCaptioned, std::string("You must first install the new data for this year."));
    EndProgram("new data to install", 0);
  }
  RewriteDataPointer(s, ForceYearFolder(PointedDataFolder(s), YearFolderName(s)));
  // Must come before the next steps: sharing.txt is read by its bare name, and the copy goes to
  // CurDir().
  ChangeInto(s, thisYear);
  s.core.sharing.SetSharedFolder(SharedFolderIn(s, "sharing.txt"));
  {
    const LentSchoolMode mode(s, SchoolMode::LastYearFetch);
    OpenWindow(s, s.ports.sharing.copyDataFiles, s.core.sharing.SharedFolder(), s.fs.CurDir());
  }
  Tell(s, "Data for the new year has been found on your network. Please relaunch your Quorin Level Program.",
       ui::MsgIcon::None, "KVT Update");
  EndProgram("new year's data fetched", 0);
}

}  // namespace

// The comparison is exact, so the caller lowers the name first: "KVT.DAT" as it stands would count
// as not kept.
bool KeptInLastYearsFolder(const std::string& lowerName) {
  for (const char* kept : kLastYearKeepList) {
    if (lowerName == kept) return true;
  }
  return false;
}

void ClearOutOldFiles(ProgramState& s) {
  Trace(s, "Sub ClearOutOldFiles");
  // This year's folder is never cleared, whatever brought the call here.
  if (IsYearFolder(s.fs.CurDir(), YearFolderName(s))) {
    Trace(s, "Not clearing this year's folder " + s.fs.CurDir());
    Trace(s, "Exit ClearOutOldFiles");
    return;
  }
  const std::string thisYear = "..\\" + YearFolderName(s);
  // The list is complete before the loop starts, so deleting and moving files does not disturb it.
  for (const std::string& name : s.fs.List("*")) {
    const std::string lower = AsciiLower(name);
    if (KeptInLastYearsFolder(lower)) {
      Trace(s, "Keeping " + lower);
    } else if (lower == "sharing.txt") {
      Trace(s, "Bouncing Sharing.txt up to " + YearFolderName(s));
      try {
        if (!s.fs.FolderExists(thisYear)) s.fs.MkDir(thisYear);
        // A sharing.txt already in this year's folder wins; the old one then stays here and is not
        // deleted.
        if (!s.fs.FileExists(thisYear + "\\sharing.txt")) s.fs.Rename(name, thisYear + "\\sharing.txt");
      } catch (const FileError&) {
        // It stays where it is; last year's folder keeps it.
      }
    } else {
      try {
        s.fs.Kill(name);
        Trace(s, "Killing " + lower);
      } catch (const FileError& e) {
        // An archive with a file too many is no reason to stop the start.
        Trace(s, "Could not kill " + lower + ": " + e.what());
      }
    }
  }
  Trace(s, "Exit ClearOutOldFiles");
}

void LastYearDir(ProgramState& s) {
  StartupState& st = s.startup;
  Trace(s, "Sub Called: LastYearDir");
  const std::string remembered = s.fs.CurDir();
  ChangeInto(s, st.DataFolder);
  ClearOutOldFiles(s);
  // Tested after ChangeInto, so both the folder's own name and the "..\" path refer to the data
  // folder.
  if (IsYearFolder(s.fs.CurDir(), LastYearFolderName(s)) && s.fs.FolderExists("..\\" + YearFolderName(s))) {
    // A pending installation is the new-year check's, from last year's folder.
    if (s.fs.FileExists("..\\" + YearFolderName(s) + "\\bump.tmp")) return;
    FetchOrAskForThisYear(s);
  }
  // The return for a pending installation skips this, leaving the current folder on last year's
  // for the check that follows.
  ChangeInto(s, remembered);
}

void RecoverArchive(ProgramState& s) {
  Trace(s, "<><><><><><><><><><><><>");
  Trace(s, "Sub: RecoverArcive called .... this will close all files several times");
  try {
    s.core.sharing.SetSharedFolder(SharedFolderIn(s, "sharing.txt"));
    const std::string& shared = s.core.sharing.SharedFolder();
    // Without a published student file for last year there is nothing to rebuild from, so the
    // return comes before an empty folder is made.
    if (shared.empty() || s.fs.List(shared + "maindata.*." + LastYearFolderName(s)).empty()) return;
    const std::string lastYear = "..\\" + LastYearFolderName(s);
    // A folder an earlier recovery left without its student file is filled
    // again; one that holds it is last year's archive already.
    if (s.fs.FileExists(lastYear + "\\maindata.dat")) return;
    if (!s.fs.FolderExists(lastYear)) s.fs.MkDir(lastYear);
    CopyLastYearsSet(s, shared, lastYear);
  } catch (const FileError& e) {
    // A file error ends only the recovery; the caller carries on without the archive.
    Trace(s, std::string("RecoverArchive: ") + e.what());
  }
}

void PublishArchive(ProgramState& s) {
  Trace(s, "<><><><><><><><><><><><>");
  Trace(s, "Sub: PublishArcive called .... this will close all files several times");
  try {
    // The shared folder is taken from the program state as it stands; unlike RecoverArchive,
    // nothing here reads sharing.txt first.
    CopyLastYearsSet(s, "..\\" + LastYearFolderName(s), s.core.sharing.SharedFolder());
  } catch (const FileError& e) {
    Trace(s, std::string("PublishArchive: ") + e.what());
  }
}

// File errors are not caught here but go to the caller.
void DumpSoftwareArchive(ProgramState& s) {
  RemoveLastYearsPrograms(s, s.BasePath());
  RemoveLastYearsPrograms(s, s.core.sharing.SharedFolder());
}

}  // namespace kvt
