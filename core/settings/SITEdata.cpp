#include "core/settings/SITEdata.h"

#include "core/services/DatedCopy.h"
#include "core/services/MasterLog.h"
#include "core/services/ToldOnce.h"
#include "core/calendar/SchoolYear.h"
#include "core/settings/SiteFile.h"
#include "core/settings/SettingsTogether.h"
#include "core/settings/SiteRepairs.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "core/services/StartUpTrace.h"

namespace kvt {
namespace {

constexpr const char* kSiteFile = "site.dat";

std::string ErrorText(const FileError& e) { return Str(e.Number()) + " " + e.what(); }

void TakeOverNewFile(ProgramState& s) {
  if (!s.fs.FileExists("site.new")) return;
  if (s.fs.FileExists("site.old")) s.fs.Kill("site.old");
  if (s.fs.FileExists(kSiteFile)) s.fs.Rename(kSiteFile, "site.old");
  s.fs.Rename("site.new", kSiteFile);
}

[[noreturn]] void FailToOpen(ProgramState& s, const FileError& e) {
  Trace(s, "--- ERROR TRAP - SITEdata/SiteDataErrorOpen/" + ErrorText(e));
  const std::string here = s.fs.CurDir();
  const std::string kvtDir = YearFolderName(s);
  const std::string fallback = "c:\\kvt\\" + kvtDir;
  if (!NamesEqual(here, fallback)) {
    const std::string message =
        "Error opening SITE.DAT in " + here + ". Switching directory to c:\\kvt\\" + kvtDir + ". Please relaunch KVT.";
    Tell(s, message);
    try {
      ReplaceLines(s.fs, s.BasePath() + "KVTpath.txt", {fallback});
    } catch (const FileError&) {
      // The program ends either way.
    }
    EndProgram(message);
  }
  const std::string question = "Fatal error opening SITE.DAT in " + here +
                               " Would you like to launch KVT with a limited file containing default settings?";
  if (AskYes(s, question, "Dr. KVT")) RecreateSiteData(s);
  EndProgram(question);
}

std::vector<std::string> ReadSiteFile(ProgramState& s) {
  try {
    TakeOverNewFile(s);
    const std::string& shared = s.core.sharing.SharedFolder();
    if (!s.fs.FileExists(kSiteFile) && !shared.empty()) CopyBounded(s.fs, shared + kSiteFile, kSiteFile, kSharedSettingsLimit);
    return ReadLines(s.fs, kSiteFile);
  } catch (const FileError& e) {
    TellIfRefused(s, e, "it was not taken.");
    FailToOpen(s, e);
  }
}

// The intact file stays where it is; the user frees room or grants access.
[[noreturn]] void StopUpgrade(ProgramState& s, const std::string& step, const FileError& e) {
  const std::string here = s.fs.CurDir();
  const std::string message = "site.dat in " + here + " could not be updated: " + step + " failed (error " +
                              std::to_string(e.Number()) + ": " + e.what() + "). site.dat was not changed. Please free some disk space or check "
                              "your access rights to " + here + ", then relaunch your program.";
  WriteMasterLog(s, message);
  Tell(s, message);
  EndProgram(message);
}

[[noreturn]] void UpgradeDirectsSection(ProgramState& s, const std::vector<std::string>& lines) {
  try {
    s.fs.Copy(kSiteFile, "site.bak");
  } catch (const FileError& e) {
    StopUpgrade(s, "the back-up copy site.bak", e);
  }
  try {
    ReplaceLines(s.fs, kSiteFile, WithDirectsSection(lines), ".tmp");
  } catch (const FileError& e) {
    StopUpgrade(s, "writing the new site.dat", e);
  }
  const std::string message = "site.dat has been updated. Please relaunch your program.";
  Tell(s, message, ui::MsgIcon::Information, "First Run Data Update");
  EndProgram(message);
}

// A station's site.dat is its copy of the shared folder's: where the copy
// is damaged (an empty file, a section without its end) and the shared one
// whole, the damaged one is kept aside and the shared one taken again, so
// the station never runs on part of its settings while the whole file is
// there. True when it was taken.
bool TookSharedSiteAgain(ProgramState& s, const SiteRead& read) {
  const std::string& shared = s.core.sharing.SharedFolder();
  if (read.outcome != SiteOutcome::MissingDone || shared.empty() || !s.fs.FileExists(shared + kSiteFile)) return false;
  try {
    SiteTables sharedTables = s.core.site;
    const std::vector<std::string> sharedLines = ReadBoundedLines(s.fs, shared + kSiteFile, kSharedSettingsLimit);
    if (ReadSiteLines(sharedLines, s.core.sharing.ModSetActive, sharedTables).outcome == SiteOutcome::MissingDone) {
      return false;
    }
    const std::string copy = KeepDatedCopy(s, kSiteFile);
    CopyBounded(s.fs, shared + kSiteFile, kSiteFile, kSharedSettingsLimit);
    WriteMasterLog(s, "site.dat in " + s.fs.CurDir() + " was damaged (section" + Str(read.unendedSection) +
                          " has no done line); it was kept as " + copy + " and taken again from " + shared + kSiteFile);
    return true;
  } catch (const FileError& e) {
    WriteMasterLog(s, "site.dat could not be taken again from " + shared + kSiteFile + ": " + ErrorText(e));
    TellIfRefused(s, e, "it was not taken.");
    return false;
  }
}

void LoadSite(ProgramState& s, bool afterRepair) {
  FinishSettingsTogether(s);
  std::vector<std::string> lines = ReadSiteFile(s);

  SiteTables tables = s.core.site;
  SiteRead read = ReadSiteLines(lines, s.core.sharing.ModSetActive, tables);
  if (TookSharedSiteAgain(s, read)) {
    lines = ReadSiteFile(s);
    tables = s.core.site;
    read = ReadSiteLines(lines, s.core.sharing.ModSetActive, tables);
  }
  // A file that did not parse is never rewritten: its later sections
  // would read as infraction codes and be dropped as "duplicates".
  const bool parsed = read.outcome != SiteOutcome::MissingDone;
  if (read.duplicates > 0 && !afterRepair && parsed) {
    Trace(s, std::string(38, '!'));
    Trace(s, "Duplicate infractions found");
    Trace(s, "Calling Sub RepairDuplicateInfractions");
    RepairDuplicateInfractions(s);
    Trace(s, "Returning from Sub RepairDuplicateInfractions");
    Trace(s, std::string(45, '!'));
    return;
  }
  if (read.duplicates > 0 && parsed) {
    // The repair could not take them out (a file it cannot write): the
    // first line of each code counts, and the next start tries again.
    WriteMasterLog(s, "site.dat still repeats infraction codes after its repair; the first of each is used");
    Tell(s, "site.dat repeats infraction codes and could not be repaired. The first line of each code is used;"
                " please check your access rights to " + s.fs.CurDir() + ".");
  }
  if (read.outcome == SiteOutcome::NeedsDirectsSection) UpgradeDirectsSection(s, lines);
  if (read.outcome == SiteOutcome::MissingDone) {
    const std::string section = Str(read.unendedSection);
    WriteMasterLog(s, "site.dat section" + section + " has no done line; loaded up to the end of the file, "
                      "the file left unchanged");
    Tell(s, "site.dat in " + s.fs.CurDir() + " is damaged: section" + section +
                    " has no \"done\" line. Its settings were loaded up to the end of the file and the file was left"
                    " as it is; please check them with the Site Editor, or put back a copy of site.dat.");
  }
  s.core.site = std::move(tables);
}

}  // namespace

void SITEdata(ProgramState& s) { LoadSite(s, false); }

void SITEdataAfterRepair(ProgramState& s) { LoadSite(s, true); }

}  // namespace kvt
