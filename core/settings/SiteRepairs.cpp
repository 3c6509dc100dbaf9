/*
 * Changes site.dat as a whole file: its lines are read, passed through a plain line function and
 * put back by ReplaceLines, after which the site tables are loaded again. When the file is beyond
 * that, the defaults go to site.prv and the program ends. A FileError in these steps is logged
 * here and goes no further.
 */
#include "core/settings/SiteRepairs.h"

#include "core/services/DatedCopy.h"
#include "core/services/MasterLog.h"
#include "core/settings/SITEdata.h"
#include "core/settings/SettingsDefaults.h"
#include "core/settings/SiteFile.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"

namespace kvt {
namespace {

constexpr const char* kSiteFile = "site.dat";

std::string ErrorText(const FileError& e) { return Str(e.Number()) + " " + e.what(); }

}  // namespace

void RepairDuplicateInfractions(ProgramState& s) {
  WriteMasterLog(s, "  Duplicate Infractions were found in site.dat");
  try {
    // The copy comes first in the same try block: if it fails, the rewrite is skipped too, so
    // site.dat is not replaced without a copy.
    const std::string copy = KeepDatedCopy(s, kSiteFile);
    AppendMasterLogLine(s, "site.dat as it was is kept as " + copy);
    const DuplicateRepair repair = WithoutDuplicateInfractions(ReadLines(s.fs, kSiteFile));
    for (const std::string& line : repair.dropped) AppendMasterLogLine(s, line);
    AppendMasterLogLine(s, "Number of duplicates:" + Str(repair.dropped.size()));
    ReplaceLines(s.fs, kSiteFile, repair.lines, ".tmp");
  } catch (const FileError& e) {
    WriteMasterLog(s, "site.dat could not be repaired: " + ErrorText(e));
  }
  // Runs after a failed repair as well, on whatever site.dat then holds.
  SITEdataAfterRepair(s);
}

void RecreateSiteData(ProgramState& s) {
  try {
    ReplaceLines(s.fs, "site.prv", DefaultSiteLines(s.install.verificationCode));
  } catch (const FileError& e) {
    WriteMasterLog(s, "site.prv could not be written: " + ErrorText(e));
    const std::string failed = "The file Site.Dat could not be recreated (" + std::string(e.what()) +
                               "). Please check your access rights to " + s.fs.CurDir() + ".";
    Tell(s, failed);
    EndProgram(failed);
  }
  // The start-up puts site.prv in place only where site.dat is missing.
  try {
    // A folder of that name would also keep the start-up from seeing site.dat as missing. An older
    // site.bad goes first to free the name for the rename.
    if (s.fs.FileExists(kSiteFile) || s.fs.FolderExists(kSiteFile)) {
      if (s.fs.FileExists("site.bad")) s.fs.Kill("site.bad");
      s.fs.Rename(kSiteFile, "site.bad");
    }
  } catch (const FileError& e) {
    WriteMasterLog(s, "site.dat could not be set aside for the default file: " + ErrorText(e));
  }
  const std::string message =
      "The file Site.Dat has been recreated with default settings. Re-launch your program and use the Site Editor "
      "to re-enter your infractions and custom settings.";
  Tell(s, message);
  EndProgram(message);
}

void SetUpBumpOption(ProgramState& s) {
  try {
    ReplaceLines(s.fs, kSiteFile, WithStepUpCode(ReadLines(s.fs, kSiteFile)), ".tmp");
  } catch (const FileError& e) {
    WriteMasterLog(s, "The step-up code could not be added to site.dat: " + ErrorText(e));
    // Without the rewrite there is nothing new to load, so the tables stay as they are.
    return;
  }
  SITEdata(s);
}

}  // namespace kvt
