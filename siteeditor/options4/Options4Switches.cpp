/*
 * Carries out the page's switches on the files at once and answers with the state reached, which
 * can differ from the state asked for. The tardy and version options are held by marker files,
 * whose presence means "on"; the short-day step edits student records, and the remaining functions
 * rename or remove files for Full Networking. Failures in reading flag.dat or pubseq.dat and in
 * writing the records are told to the user here, while the park and unpark functions leave a
 * FileError to their caller.
 */
#include "siteeditor/options4/Options4Switches.h"

#include <optional>

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "data/StudentRecord.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "siteeditor/OptionMarkers.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The first entry doubles as the sign that all of them are present, and the array's size is what
// the count in flag.dat is raised by.
constexpr const char* kTardyFlags[] = {"1-Tardy Once",        "2-Tardy Twice",          "3-Tardy Three Times",
                                       "4-Tardy Four Times",  "5-Tardy Five Times",     "6-Tardy Six Times",
                                       "*-Tardy More Than Six Times", "|-Tardy Call Home List",
                                       "=-Tardy Report to Admin"};
constexpr const char* kTardyOption = "Use Tardy Method";
constexpr const char* kVersionOption = "Skip New Version Prompt";
constexpr const char* kPubSeqFile = "pubseq.dat";

void TellFailure(ProgramState& s, const FileError& e, const std::string& what) {
  Tell(s, FileErrorMessage(s, e) + " " + what, ui::MsgIcon::Exclamation, "Site Editor");
}

}  // namespace

std::vector<std::string> WithTardyFlags(std::vector<std::string> flagLines) {
  for (const std::string& line : flagLines)
    if (line == kTardyFlags[0]) return flagLines;
  // The first line holds the count: " 12" becomes " 21" and the nine flags follow the existing
  // lines. An empty file gets " 9" as a new first line.
  const long count = flagLines.empty() ? 0 : static_cast<long>(Val(flagLines.front()));
  const std::string raised = " " + std::to_string(count + static_cast<long>(std::size(kTardyFlags)));
  if (flagLines.empty()) {
    flagLines.push_back(raised);
  } else {
    flagLines.front() = raised;
  }
  flagLines.insert(flagLines.end(), std::begin(kTardyFlags), std::end(kTardyFlags));
  return flagLines;
}

bool SwitchTardyMethod(ProgramState& s, bool on) {
  if (on) {
    try {
      const std::vector<std::string> lines = s.fs.FileExists(kFlagFile) ? ReadLines(s.fs, kFlagFile)
                                                                         : std::vector<std::string>{};
      const std::vector<std::string> flagged = WithTardyFlags(lines);
      // flag.dat is written only when WithTardyFlags changed something, so switching on again
      // leaves the file alone.
      if (flagged != lines) ReplaceLines(s.fs, kFlagFile, flagged);
    } catch (const FileError& e) {
      TellFailure(s, e, "The tardy flags could not be added: the option \"" + std::string(kTardyOption) +
                            "\" was not changed.");
      // The marker has not been touched yet, so its present state is the true answer for the box.
      return OptionMarkerOn(s, kTardyMarker, MarkerPlace::DataFolder);
    }
  }
  // Switching off comes straight here: the marker goes, but the flags added to flag.dat stay.
  return SwitchOptionMarker(s, kTardyMarker, MarkerPlace::DataFolder, on, kTardyOption);
}

std::string VersionOverRidePrefix(const ProgramState& s) { return "VersionOverRide." + YearFolderName(s) + "."; }

bool VersionOverRideOn(ProgramState& s) {
  // Any marker of this year counts as on, whichever day code its name ends with.
  return !s.fs.List(OptionMarkerPath(s, VersionOverRidePrefix(s) + "*", MarkerPlace::SharedFolder)).empty();
}

bool SwitchVersionOverRide(ProgramState& s, bool on) {
  // Old markers go first even when switching on, so that a marker for an earlier version does not
  // stay beside the new one. If one is still on after being switched off, the option is still on,
  // and true is returned without making another.
  for (const std::string& name : s.fs.List(OptionMarkerPath(s, VersionOverRidePrefix(s) + "*", MarkerPlace::SharedFolder)))
    if (SwitchOptionMarker(s, name, MarkerPlace::SharedFolder, false, kVersionOption)) return true;
  if (!on) return false;
  const std::string pubseq = OptionMarkerPath(s, kPubSeqFile, MarkerPlace::SharedFolder);
  std::optional<std::string> date;
  try {
    // A missing file and one with fewer than two lines both leave `date` empty and end in the same
    // message as a date whose code is "AA".
    if (s.fs.FileExists(pubseq))
      if (const std::vector<std::string> lines = ReadLines(s.fs, pubseq); lines.size() >= 2) date = lines[1];
  } catch (const FileError& e) {
    TellFailure(s, e, "The option \"" + std::string(kVersionOption) + "\" was not changed.");
    // This year's markers are already gone by now, so false is the real state here and in the
    // return below.
    return false;
  }
  const std::string day = date ? DateCode(s, *date) : "";
  if (!date || day == "AA") {
    Tell(s, "The shared folder holds no program version date (" + pubseq + "): there is no version to skip.",
         ui::MsgIcon::Exclamation, "Site Editor");
    return false;
  }
  return SwitchOptionMarker(s, VersionOverRidePrefix(s) + day, MarkerPlace::SharedFolder, true, kVersionOption);
}

std::size_t RemoveShortDayFlags(ProgramState& s) {
  CoreState& c = s.core;
  std::vector<RecordChange> changes;
  {
    // Changed records are only gathered inside this block; the pass and the wait window end with
    // it, before anything is written.
    StudentPass pass(s);
    WaitWindow wait(s, "Removing short day flags", c.StudentCount);
    for (std::uint32_t k = 1; k <= c.StudentCount; ++k) {
      StudentRecord r(c.studentFile.Read(k));
      wait.Progress(k);
      std::string flags = r.FlagRegister();
      const std::size_t at = flags.find('!');
      // End markers and records without the flag add no change. For the others one position is
      // replaced, "A!B" becoming "A?B", so the register keeps its length and changes.size() counts
      // students.
      if (r.IsEndMarker() || at == std::string::npos) continue;
      flags[at] = '?';
      r.SetFlagRegister(flags);
      changes.push_back({false, k, r.Bytes()});
    }
  }
  try {
    WriteRecordsTogether(s, changes);
  } catch (const FileError& e) {
    TellFailure(s, e, "No short day flag was removed.");
    return 0;
  }
  return changes.size();
}

void UnparkSharingFile(ProgramState& s) {
  // When both files exist the live one wins and the parked one is left where it is.
  if (!s.fs.FileExists(kSharingFile) && s.fs.FileExists(kParkedSharingFile))
    s.fs.Rename(kParkedSharingFile, kSharingFile);
}

void ParkSharingFile(ProgramState& s) {
  // Without this return, a call with no sharing.txt would delete the parked copy and have nothing
  // to put in its place.
  if (!s.fs.FileExists(kSharingFile)) return;
  if (s.fs.FileExists(kParkedSharingFile)) s.fs.Kill(kParkedSharingFile);
  s.fs.Rename(kSharingFile, kParkedSharingFile);
}

// True means that no parked table is left: there was none, it was renamed, or it was a duplicate
// and was removed.
bool UnparkUserTable(ProgramState& s) {
  const std::string parked = OptionMarkerPath(s, kParkedUserTable, MarkerPlace::SharedFolder);
  const std::string live = OptionMarkerPath(s, kUserTable, MarkerPlace::SharedFolder);
  if (!s.fs.FileExists(parked)) return true;
  if (!s.fs.FileExists(live)) {
    s.fs.Rename(parked, live);
    return true;
  }
  // The whole contents are compared before the delete, because with different tables the parked
  // one may hold the only copy of some entries.
  if (ReadAll(s.fs, parked) != ReadAll(s.fs, live)) return false;
  s.fs.Kill(parked);
  return true;
}

}  // namespace kvt
