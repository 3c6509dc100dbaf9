/*
 * Finds dated copies of the main program, works out which to offer, and installs the chosen one in
 * place of the current program. ProgramCopyVersions looks in the program folder alone, so
 * FetchSharedCopies has to run before it if shared copies are to be listed. ChooseSoftware narrows
 * the list down and preselects an entry, and RollBackSoftware installs, logs and restarts. The
 * file name ties these steps together, so CopyVersion and CopyFileName must agree on its form.
 */
#include "maintenance/rollback/SoftwareRollBack.h"

#include "core/calendar/SchoolYear.h"
#include "core/calendar/VersionDate.h"
#include "core/records/OpenFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharingFile.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/shell/Shell.h"
#include "platform/sign/ProgramSignature.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kVersionLength = 8;  // "mm-dd-yy"
constexpr const char* kTitle = "Dr. KVT - Roll Back Software Version";

// Through a work name: a copy cut short never passes for a version's.
void FetchOne(ProgramState& s, const std::string& from, const std::string& to) {
  const std::string work = to + ".tmp";
  CopyBounded(s.fs, from, work, kOutsideDataLimit);
  MoveIntoPlace(s.fs, work, to);
}

// An install cut between the program and its signature is finished at
// once, so the user is told what the program now is: true when the copy
// went in whole after all.
bool WentInAfterAll(ProgramState& s, const std::string& copy, const std::string& program) {
  const std::string key = s.BasePath() + kProgramKeyFile;
  try {
    FinishSignedInstall(s.fs, program, key);
  } catch (const FileError&) {
    // The next start finishes it.
  }
  // A verifying signature is not enough, because the earlier program may verify too. The copy must
  // also be gone from its own name, which shows that it was moved into place.
  return !s.fs.FileExists(copy) && CheckProgramSignature(s.fs, program, key) == SignatureVerdict::Verified;
}

}  // namespace

std::optional<std::string> CopyVersion(const std::string& kvtDir, const std::string& fileName) {
  const std::string ending = kProgramCopyEnding;
  // The exact length comes first, as the positions cut out and indexed below depend on it. For
  // "kvt21.06-01-21.exe" in kvt21 it is 5 + 1 + 8 + 4 = 18.
  if (fileName.size() != kvtDir.size() + 1 + kVersionLength + ending.size()) return std::nullopt;
  if (!NamesEqual(fileName.substr(0, kvtDir.size() + 1), kvtDir + ".")) return std::nullopt;
  if (!NamesEqual(fileName.substr(fileName.size() - ending.size()), ending)) return std::nullopt;
  const std::string version = fileName.substr(kvtDir.size() + 1, kVersionLength);
  if (version[2] != '-' || version[5] != '-' || !ReadVersionDate(version)) return std::nullopt;
  return version;
}

std::string CopyFileName(const std::string& kvtDir, const std::string& version) {
  return kvtDir + "." + version + kProgramCopyEnding;
}

void FetchSharedCopies(ProgramState& s) {
  const std::string shared = s.core.sharing.SharedFolder();
  if (shared.empty()) return;
  const std::string kvtDir = YearFolderName(s);
  for (const std::string& name : s.fs.List(shared + kvtDir + ".*" + kProgramCopyEnding)) {
    const std::optional<std::string> version = CopyVersion(kvtDir, name);
    // The listing pattern lets through names with anything between the dots, so each one is
    // checked for the exact form.
    if (!version) continue;
    const std::string mine = s.BasePath() + name;
    // A copy already here is kept as it is, even if the shared one differs.
    if (s.fs.FileExists(mine)) continue;
    try {
      // The signature first, so no copy stands here without the one it came with.
      if (s.fs.FileExists(SignatureFileOf(shared + name))) FetchOne(s, SignatureFileOf(shared + name), SignatureFileOf(mine));
      // The program copy comes last because its presence makes the next call skip this name; a
      // fetch cut short before this point is tried again.
      FetchOne(s, shared + name, mine);
    } catch (const FileError& e) {
      WriteMasterLog(s, "Program copy not fetched from the shared folder: " + name + " " + e.what());
    }
  }
}

std::vector<std::string> ProgramCopyVersions(ProgramState& s) {
  const std::string kvtDir = YearFolderName(s);
  std::vector<std::string> versions;
  for (const std::string& name : s.fs.List(s.BasePath() + kvtDir + ".*" + kProgramCopyEnding)) {
    if (const std::optional<std::string> version = CopyVersion(kvtDir, name)) versions.push_back(*version);
  }
  return versions;
}

SoftwareChoices ChooseSoftware(std::vector<std::string> versions, const std::string& runningVersion) {
  // Entries are dropped from the front: of 8 versions the first 2 go and the last 6 stay. The
  // order is the caller's, as nothing is sorted here.
  if (versions.size() > kSoftwarePlaces) versions.erase(versions.begin(), versions.end() - kSoftwarePlaces);
  SoftwareChoices c;
  c.versions = std::move(versions);
  const int count = static_cast<int>(c.versions.size());
  for (int k = 0; k < count; ++k) {
    // The index refers to the shortened list. It stays -1 when the running version has no copy or
    // was among those dropped.
    if (c.versions[static_cast<std::size_t>(k)] == runningVersion) c.running = k;
  }
  // The choice falls on the last but one, or on the last when the last but one is running. With
  // four versions that is index 2, or 3 if 2 is running; with fewer than two it stays -1.
  if (count >= 2) c.chosen = c.running == count - 2 ? count - 1 : count - 2;
  return c;
}

void RollBackSoftware(ProgramState& s, const std::string& version) {
  const std::string copy = s.BasePath() + CopyFileName(YearFolderName(s), version);
  if (!s.fs.FileExists(copy)) return;
  const std::string program = s.BasePath() + std::string(kMainProgramFile);
  SignatureVerdict verdict = SignatureVerdict::NoCopy;
  try {
    verdict = InstallSignedCopy(s.fs, copy, program, s.BasePath() + kProgramKeyFile);
  } catch (const FileError& e) {
    // The error may have come after the program was already replaced, so the install is checked
    // and finished before the user is told that nothing has changed.
    if (!WentInAfterAll(s, copy, program)) {
      Tell(s, FileErrorMessage(s, e) + "\r\nYour program has not been changed.", ui::MsgIcon::Exclamation, kTitle);
      return;
    }
    verdict = SignatureVerdict::Verified;
  }
  if (verdict != SignatureVerdict::Verified) {
    WriteMasterLog(s, "Program copy not rolled back to, " + SignatureVerdictText(verdict) + ": " + copy);
    Tell(s, "The program copy dated " + version + " could not be verified (" + SignatureVerdictText(verdict) +
                "). Your program has not been changed.",
         ui::MsgIcon::Exclamation, kTitle);
    return;
  }
  WriteMasterLog(s, "Program rolled back to the version dated " + version);
  // The files are closed only after a successful install, so the returns above leave the user
  // working with them open.
  CloseDataFiles(s);
  const std::string started = (s.programFolder / std::string(kMainProgramFile)).string();
  // A failed start does not take the roll-back back. The user is told to start the program by
  // hand, and this one ends either way, since its data files are closed and another version now
  // stands in its place.
  if (!s.shell->StartProgram({started})) {
    Tell(s, "Your program has been rolled back but could not be started: " + started + "\r\nPlease start it again.",
         ui::MsgIcon::Exclamation, kTitle);
  }
  EndProgram("software rolled back", 0);
}

}  // namespace kvt
