/*
 * Carries the main program between this computer and the shared folder, one way in each run: out
 * when the push marker is there, else in. CarryProgram first finishes an install that was cut
 * short, then finds the shared folder through two text files and hands over to Push or Pull. Both
 * go by the signature verdict, reached with the key file beside the program. File errors that Pull
 * does not settle itself end as a Failed result.
 */
#include "updater/UpdaterWork.h"

#include <random>

#include "core/services/ProgramFiles.h"
#include "core/settings/SharedFolderCheck.h"
#include "core/settings/SharingFile.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/ProgramSignature.h"
#include "state/CompanionState.h"

namespace kvt {
namespace {

std::string Beside(const CompanionState& s, const std::string& name) { return s.BasePath() + name; }

std::string InstalledProgram(const CompanionState& s) { return Beside(s, std::string(kMainProgramFile)); }

void Log(CompanionState& s, const std::string& text) {
  const DateTime now = s.clock->Now();
  try {
    AppendLine(s.fs, Beside(s, kUpdaterLog),
               s.dates.ShortDate(now.date) + " " + s.dates.LongTime(now.hour, now.minute, now.second) + "  " + text);
  } catch (const FileError&) {
    // Nobody is there to tell: the outcome still stands.
  }
}

// Gives the log and the caller the same text. The two quiet outcomes of Pull, nothing there and
// already current, do not come through here and leave no log line.
UpdaterResult Logged(CompanionState& s, UpdaterOutcome outcome, const std::string& why) {
  Log(s, why);
  return {outcome, why};
}

// Another station may push at the same moment: each run writes under a
// name of its own.
std::string RunSuffix() {
  std::random_device random;
  return ".push" + std::to_string(random()) + ".tmp";
}

// Just one of the two is filled: the folder when it was found, else the reason.
struct Folders {
  std::string shared;  // with one trailing backslash
  std::string why;     // "" when found
};

// The first field of the path file's first line names the data folder, and sharing.txt in there
// names the shared one. An empty path file gives an empty name, which goes through the same text
// check as a wrong one.
Folders FindSharedFolder(CompanionState& s) {
  const std::string pathFile = Beside(s, kUpdaterPathFile);
  if (!s.fs.FileExists(pathFile)) return {"", "KvtPath is missing"};
  const std::vector<std::string> lines = ReadLines(s.fs, pathFile);
  const std::vector<std::string> fields = lines.empty() ? std::vector<std::string>{} : SplitFields(lines[0]);
  const std::string data = fields.empty() ? "" : WithBackslash(fields[0]);
  if (SharedFolderTextFault(data) != SharedFolderFault::None) return {"", "KvtPath names no full data folder"};
  if (!s.fs.FileExists(data + "sharing.txt")) return {"", "the data folder holds no sharing.txt"};
  const std::string shared = ParseSharingFile(ReadLines(s.fs, data + "sharing.txt")).folder;
  if (const SharedFolderFault fault = SharedFolderTextFault(shared); fault != SharedFolderFault::None) {
    return {"", "the shared folder in sharing.txt (\"" + shared + "\") " + SharedFolderFaultText(fault)};
  }
  return {WithBackslash(shared), ""};
}

UpdaterResult Push(CompanionState& s, const std::string& shared) {
  const std::string program = InstalledProgram(s);
  const SignatureVerdict verdict = CheckProgramSignature(s.fs, program, Beside(s, kProgramKeyFile));
  if (verdict != SignatureVerdict::Verified) {
    return Logged(s, UpdaterOutcome::Refused, "Not pushed to the shared folder: " + SignatureVerdictText(verdict));
  }
  const std::string copy = shared + kSharedProgramCopy;
  const std::string suffix = RunSuffix();
  // The signature goes first. Between the two steps the share holds the new signature beside the
  // old program: a station that already has the old program finds its bytes equal and stops before
  // it looks at the signature.
  ReplaceFile(s.fs, SignatureFileOf(copy), ReadAll(s.fs, SignatureFileOf(program)), suffix);
  ReplaceFile(s.fs, copy, ReadAll(s.fs, program), suffix);
  return Logged(s, UpdaterOutcome::Pushed, "Pushed the program to " + copy);
}

UpdaterResult Pull(CompanionState& s, const std::string& shared) {
  const std::string copy = shared + kSharedProgramCopy;
  const std::string bytes = ReadAllIfThere(s.fs, copy);
  // A missing copy and an empty one both count as nothing to pull.
  if (bytes.empty()) return {UpdaterOutcome::NothingToPull, ""};
  const std::string program = InstalledProgram(s);
  // The bytes are compared, not a date or version, so any difference leads to an install attempt.
  if (FileHolds(s.fs, program, bytes)) return {UpdaterOutcome::AlreadyCurrent, ""};
  const std::string work = program + ".new";
  try {
    // A signature missing on the share is written as an empty file, so that one left from an
    // earlier run cannot stand beside the new bytes.
    ReplaceFile(s.fs, SignatureFileOf(work), ReadAllIfThere(s.fs, SignatureFileOf(copy)));
    ReplaceFile(s.fs, work, bytes);
    // Done on the work file, so the program is already executable when it takes its place.
    s.fs.MakeExecutable(work);
    const SignatureVerdict verdict = InstallSignedCopy(s.fs, work, program, Beside(s, kProgramKeyFile));
    if (verdict != SignatureVerdict::Verified) {
      RemoveUnlessGone(s.fs, work);
      RemoveUnlessGone(s.fs, SignatureFileOf(work));
      return Logged(s, UpdaterOutcome::Refused, "Not installed from " + copy + ": " + SignatureVerdictText(verdict));
    }
  } catch (const FileError& e) {
    try {
      // An install cut between its two renames owns the work files: it is
      // finished before anything of them is removed.
      FinishSignedInstall(s.fs, program, Beside(s, kProgramKeyFile));
      RemoveUnlessGone(s.fs, work);
      RemoveUnlessGone(s.fs, SignatureFileOf(work));
    } catch (const FileError&) {
      // A work file left behind is never run and is replaced next time;
      // the next run finishes the install first.
    }
    // The disk decides, not the error: if the program now holds the shared bytes the pull counts
    // as done. Otherwise the first error goes on to CarryProgram, which reports Failed.
    if (FileHolds(s.fs, program, bytes)) {
      if (CheckProgramSignature(s.fs, program, Beside(s, kProgramKeyFile)) == SignatureVerdict::Verified)
        return Logged(s, UpdaterOutcome::Pulled, "Installed the program from " + copy);
      // The program went in and only its signature did not follow.
      return Logged(s, UpdaterOutcome::Pulled, "Installed the program from " + copy + ", not its signature: " + e.what());
    }
    throw;
  }
  return Logged(s, UpdaterOutcome::Pulled, "Installed the program from " + copy);
}

}  // namespace

// A marker that cannot be removed still counts as taken; it stays for the next start, which then
// finds it again.
bool TakeUpdaterMarker(CompanionState& s) {
  const std::string marker = Beside(s, kUpdaterMarker);
  if (!s.fs.FileExists(marker)) return false;
  try {
    s.fs.Kill(marker);
  } catch (const FileError& e) {
    Log(s, std::string("The marker could not be removed: ") + e.what());
  }
  return true;
}

bool PushAsked(const CompanionState& s) { return s.fs.FileExists(Beside(s, kUpdaterPushMarker)); }

UpdaterResult CarryProgram(CompanionState& s) {
  try {
    // Must come before Pull, which would write over the work files a cut install still needs.
    FinishSignedInstall(s.fs, InstalledProgram(s), Beside(s, kProgramKeyFile));
    const Folders folders = FindSharedFolder(s);
    // Returns before the push marker is touched, so a push asked for waits until the folder can be
    // found.
    if (!folders.why.empty()) return Logged(s, UpdaterOutcome::Refused, "Nothing copied: " + folders.why);
    if (PushAsked(s)) {
      // One marker gives one attempt: it goes before the push, so a refused or failed push is not
      // repeated by the next run. If the marker cannot be removed, the error skips the push.
      s.fs.Kill(Beside(s, kUpdaterPushMarker));
      return Push(s, folders.shared);
    }
    return Pull(s, folders.shared);
  } catch (const FileError& e) {
    return Logged(s, UpdaterOutcome::Failed, std::string("The program was left as it was: ") + e.what());
  }
}

}  // namespace kvt
