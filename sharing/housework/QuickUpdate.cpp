/*
 * Posts the running program to the shared folder, looks there for a later copy that verifies and,
 * on a Yes, puts it in place of the program and restarts. NetworkQuickUpdate runs PostOwnCopy,
 * then NewerProgramCopy, whose bare file name travels on to TakeUpdate and ReplaceProgram.
 * ProgramCopyDate holds names to one strict form, so later steps can cut the version out by
 * position. AttemptToUpdate.txt links two runs: TakeUpdate leaves it, and a later start that still
 * finds a newer copy, with next year's data published, turns to AskForManualUpdate.
 */
#include "sharing/housework/QuickUpdate.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/calendar/VersionDate.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/ProgramFiles.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/sign/ProgramSignature.h"
#include "platform/text/ByteText.h"
#include "sharing/housework/MainWindowItems.h"
#include "sharing/housework/StepFailures.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kVersionLength = 8;  // "mm-dd-yy"

// File names are joined straight onto this folder, so it must already end in its separator.
std::string Shared(ProgramState& s) { return s.core.sharing.SharedFolder(); }
std::string Program(ProgramState& s) { return s.BasePath() + std::string(kMainProgramFile); }
std::string KeyFile(ProgramState& s) { return s.BasePath() + kProgramKeyFile; }

// A year folder name of ABC and version 03-14-24 give ABC.03-14-24.exe, the form ProgramCopyDate
// takes apart again.
std::string CopyName(ProgramState& s, const std::string& version) {
  return YearFolderName(s) + "." + version + kProgramCopyEnding;
}

void Boxed(ProgramState& s, int width, const std::string& text) {
  const std::string rule(static_cast<std::size_t>(width), '!');
  for (const std::string& line : {rule, std::string(), text, std::string(), rule}) Trace(s, line);
}

// Copied under this computer's work name, then renamed without replacing:
// another station posting the same version at once keeps its copy.
void PostUnlessThere(ProgramState& s, const std::string& from, const std::string& to) {
  const std::string work = to + "." + s.core.sharing.HostName + ".tmp";
  s.fs.Copy(from, work);
  try {
    s.fs.Rename(work, to);
  } catch (const FileError&) {
    KillIfThere(s, work);
    // A failed rename is forgiven only when the target now stands, as then another station has
    // posted it. Otherwise the rename's own error goes on to the caller.
    if (!s.fs.FileExists(to)) throw;
  }
}

// This version's copy, its signature first, so no station verifies a
// copy against a signature that is not yet there.
void PostOwnCopy(ProgramState& s, const std::string& running) {
  const std::string copy = Shared(s) + CopyName(s, running);
  // The look at the copy makes a later start of the same version leave the posted file alone.
  if (s.fs.FileExists(copy) || !s.fs.FileExists(Program(s))) return;
  if (s.fs.FileExists(SignatureFileOf(Program(s)))) {
    PostUnlessThere(s, SignatureFileOf(Program(s)), SignatureFileOf(copy));
  }
  PostUnlessThere(s, Program(s), copy);
}

// Reads two characters from the given position, so both must lie inside the text. The cast keeps
// bytes above 127 from reaching isdigit as negative values, which is undefined.
bool HasDigits(const std::string& text, std::size_t at) {
  return std::isdigit(static_cast<unsigned char>(text[at])) && std::isdigit(static_cast<unsigned char>(text[at + 1]));
}

void LeaveUnused(ProgramState& s, const std::string& path, SignatureVerdict verdict) {
  WriteMasterLog(s, "New program copy left unused, " + SignatureVerdictText(verdict) + ": " + path);
}

// The copy, then the program renamed over by the verified copy; the old
// program stays where any step fails.
bool ReplaceProgram(ProgramState& s, const std::string& sharedCopy) {
  const std::string work = Program(s) + ".new";
  try {
    CopyBounded(s.fs, sharedCopy, work, kOutsideDataLimit);
    CopyBounded(s.fs, SignatureFileOf(sharedCopy), SignatureFileOf(work), kUserTableLimit);
    // The work copies beside the program are what gets checked here, not the shared files, so a
    // shared copy changed since NewerProgramCopy looked at it is judged anew.
    const SignatureVerdict verdict = InstallSignedCopy(s.fs, work, Program(s), KeyFile(s));
    // Only a verified install leaves here. A refused copy and a file error both fall through to
    // the settling and clearing below, and the caller gets false.
    if (verdict == SignatureVerdict::Verified) return true;
    LeaveUnused(s, sharedCopy, verdict);
    Tell(s, "The program copy in your shared folder could not be verified (" + SignatureVerdictText(verdict) +
                "). Your program has not been changed.",
         ui::MsgIcon::Exclamation, "Quick Update");
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + "\r\nYour program has not been changed.", ui::MsgIcon::Exclamation,
         "Quick Update");
  }
  try {
    // An install cut between the program and its signature owns the work
    // files: finished before they go; else left for the next start.
    FinishSignedInstall(s.fs, Program(s), KeyFile(s));
  } catch (const FileError&) {
    return false;
  }
  // Each file has its own try, so a failure on the copy does not keep its signature file from
  // being removed.
  for (const std::string& left : {work, SignatureFileOf(work)}) {
    try {
      KillIfThere(s, left);
    } catch (const FileError&) {
      // Left behind it is never run, and the next update replaces it.
    }
  }
  return false;
}

[[noreturn]] void StartNewProgram(ProgramState& s) {
  const std::string program = (s.programFolder / std::string(kMainProgramFile)).string();
  if (!s.shell->StartProgram({program})) {
    Tell(s, "Your program has been updated but could not be started: " + program + "\r\nPlease start it again.",
         ui::MsgIcon::Exclamation, "Quick Update");
  }
  // The program on disk is already the new one, so this run ends even when the new one could not
  // be started.
  EndProgram("quick update", 0);
}

// The marker and the report are bookkeeping: an error in them is told, and the replacement is
// still tried. When that fails this returns, and the start goes on.
void TakeUpdate(ProgramState& s, const std::string& candidate, const std::string& version) {
  try {
    CreateWholeUnlessThere(s.fs, "AttemptToUpdate.txt", "", ".tmp");
    ReplaceLines(s.fs, s.BasePath() + "Report.hdr",
                 {NowText(s) + " - Network Quick Update Attempted", "Newer version found dated: " + version});
    const std::string mailer = s.BasePath() + "kvtReport";
    if (s.fs.FileExists(mailer + ".exe")) {
      // An older file of the target name has to go first, or it would stand in the way of the
      // rename.
      KillIfThere(s, mailer);
      s.fs.Rename(mailer + ".exe", mailer);
    }
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Quick Update");
  }
  if (ReplaceProgram(s, Shared(s) + candidate)) StartNewProgram(s);
}

// A quick update found next year's data published while the last one did
// not finish: the manual update instead, and the program ends.
[[noreturn]] void AskForManualUpdate(ProgramState& s) {
  // The marker goes before the question, so whatever the answer, the next start can offer the
  // quick update again instead of coming straight back here.
  s.fs.Kill("AttemptToUpdate.txt");
  if (Ask(s,
          "The attempt to update your program for the new year was not successfull. Would you like to update the "
          "program manually at this time?",
          ui::MsgButtons::YesNo, ui::MsgIcon::None, "Updating your Software") == ui::MsgResult::Yes) {
    OpenWindow(s, s.ports.maintenance.updateSoftware);
  }
  EndProgram("new year's update asked for", 0);
}

}  // namespace

std::optional<Date> ProgramCopyDate(const std::string& name, const std::string& kvtDir) {
  const std::string ending = kProgramCopyEnding;
  // The exact length comes first because it keeps each position used below inside the name. With a
  // three-letter kvtDir and .exe, only names of 3 + 1 + 8 + 4 = 16 characters pass.
  if (name.size() != kvtDir.size() + 1 + kVersionLength + ending.size()) return std::nullopt;
  const std::string lower = AsciiLower(name);
  if (lower.compare(0, kvtDir.size(), AsciiLower(kvtDir)) != 0 || lower[kvtDir.size()] != '.') return std::nullopt;
  if (lower.compare(lower.size() - ending.size(), ending.size(), ending) != 0) return std::nullopt;
  const std::string version = name.substr(kvtDir.size() + 1, kVersionLength);
  // In 03-14-24 the digit pairs start at 0, 3 and 6 and the dashes stand at 2 and 5. Text such as
  // 99-99-99 also has this shape, so ReadVersionDate still has to accept it as a date.
  if (!HasDigits(version, 0) || version[2] != '-' || !HasDigits(version, 3) || version[5] != '-' ||
      !HasDigits(version, 6)) {
    return std::nullopt;
  }
  return ReadVersionDate(version);
}

std::optional<std::string> NewerProgramCopy(ProgramState& s, const std::string& runningVersion) {
  const std::optional<Date> running = ReadVersionDate(runningVersion);
  // A running version that cannot be read as a date gives nothing to compare with, so no copy is
  // offered.
  if (!running) return std::nullopt;
  const std::string kvtDir = YearFolderName(s);
  std::vector<std::pair<Date, std::string>> newer;
  Trace(s, "KVT Versions stored in shared folder:");
  // The pattern is wide and also lets through signature files and other names with the same start;
  // ProgramCopyDate drops them.
  for (const std::string& name : s.fs.List(Shared(s) + kvtDir + ".*")) {
    const std::optional<Date> date = ProgramCopyDate(name, kvtDir);
    if (!date) continue;
    Trace(s, ZoneLine().Zone("").Zone(name).Text());
    // Strictly later: the copy this station has just posted carries the running date and is not a
    // candidate.
    if (*date > *running) newer.emplace_back(*date, name);
  }
  // Latest first, so the first copy to verify is the newest usable one. With 03-01-24 running and
  // copies of 03-10-24 and 04-02-24, the April copy is checked first and the March one only if
  // April is refused.
  std::sort(newer.begin(), newer.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [date, name] : newer) {
    const SignatureVerdict verdict = CheckProgramSignature(s.fs, Shared(s) + name, KeyFile(s));
    if (verdict == SignatureVerdict::Verified) return name;
    LeaveUnused(s, Shared(s) + name, verdict);
  }
  return std::nullopt;
}

void NetworkQuickUpdate(ProgramState& s) {
  Trace(s, "Testing to see if someone has posted a newer version of the KVTupdated program");
  const std::string running = RunningVersionDate(s);
  Told(s, [&] { PostOwnCopy(s, running); });
  std::optional<std::string> candidate;
  Told(s, [&] { candidate = NewerProgramCopy(s, running); });
  if (!candidate) return;
  // The name has passed ProgramCopyDate, so the version sits right after the folder name and its
  // dot, and ReadVersionDate below is sure to hold a date when it is dereferenced.
  const std::string version = candidate->substr(YearFolderName(s).size() + 1, kVersionLength);
  const std::string day = DateCode(s, s.dates.ShortDate(*ReadVersionDate(version)));
  // The file name carries the candidate's day code, so the override holds back that version and
  // not one of a later day.
  if (s.fs.FileExists(Shared(s) + "VersionOverRide." + YearFolderName(s) + "." + day)) {
    Boxed(s, 37, " User has Version Update OverRide Set ");
    return;
  }
  std::string offer = "A newer version of KVT, dated " + version + ", has been found in your shared folder.\r" +
                      "Would you like to update your version at this time?";
  if (!s.fs.List(Shared(s) + "*." + NextYearFolderName(s)).empty()) {
    Trace(s, "New year's data has been published and detected at this time.");
    // The marker counts only together with next year's data; in an ordinary year an update that
    // did not finish is simply offered again. The call does not return.
    if (s.fs.FileExists("AttemptToUpdate.txt")) AskForManualUpdate(s);
    offer = "Data and software for the new school year has been found on your network.\r"
            "Would you like to install them at this time?";
  }
  if (Ask(s, offer, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, "Quick Update - Current Version Dated: " + running) ==
      ui::MsgResult::Yes) {
    // Coming back from here means the program was not replaced, and the start carries on with the
    // old one.
    TakeUpdate(s, *candidate, version);
    return;
  }
  Boxed(s, 36, "     User has declined Quick Update ");
}

}  // namespace kvt
