/*
 * Brings settings and data into a new year's folder from one of four sources: the installation
 * package, a floppy disk, the shared folder, or built-in defaults. The marker bump.tmp links the
 * steps: while it exists the installation counts as pending, and a step that has put kvt.dat in
 * place removes it. The package is unpacked first and may lead straight on to the shared folder
 * its sharing.txt names. Unpacking and the floppy copy return to the caller, while the sharing and
 * default steps end the program so that the new files are read at the next start.
 */
#include "startup/firstlaunch/UpgradeSteps.h"

#include <optional>

#include "core/calendar/SchoolYear.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/settings/SettingsDefaults.h"
#include "core/settings/SettingsLine.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "startup/FileSteps.h"
#include "core/calendar/YearFolderPath.h"
#include "startup/newyear/NewYearFolders.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Last year's folder beside the current one.
std::string UpgradeLastYearFolder(ProgramState& s) {
  const std::string here = s.fs.CurDir();
  // When the current path does not yield a folder beside this year's, the fallback puts last
  // year's name directly under the parent of the current folder.
  return BesideYearFolder(here, YearFolderName(s), LastYearFolderName(s))
      .value_or(ParentOf(here) + LastYearFolderName(s));
}

void UpgradeLogLine(ProgramState& s, const std::string& text) {
  AppendMasterLogLine(s, ZoneLine().Zone(NowText(s)).Zone(text).Text());
}

// The package's kvt.dat: a first line that is a date (when the package
// was collected) is not part of the configuration.
void UnpackPackageConfiguration(ProgramState& s, const std::string& packed) {
  std::vector<std::string> lines = ReadLines(s.fs, packed);
  const std::string first = lines.empty() ? "" : lines.front();
  UpgradeLogLine(s, "Installing support files from zip package. Files collected: " + first);
  const int year = s.clock->Now().date.year;
  // The first line goes only if it reads as a date, so a package without a date line keeps its
  // whole configuration. A file of a date, "A" and "B" becomes "A", "B". The test for an empty
  // list comes first because erasing from an empty vector is undefined.
  if (!lines.empty() && s.dates.IsDate(Trim(first), year)) lines.erase(lines.begin());
  ReplaceLines(s.fs, "kvt.dat", lines);
  // The packed file is deleted after kvt.dat has been replaced. If the program stops between the
  // two, the package file is still there to be unpacked again.
  s.fs.Kill(packed);
}

// Last year's settings from the shared folder a package names.
void TakePackageSharing(ProgramState& s) {
  // Taken before SetSharedFolder runs, so the tests below depend on this reference showing the
  // folder stored afterwards, not the one from before.
  const std::string& shared = s.core.sharing.SharedFolder();
  try {
    s.core.sharing.SetSharedFolder(SharedFolderIn(s, "sharing.txt"));
    const std::string& last = LastYearFolderName(s);
    if (!shared.empty() && s.fs.FileExists(shared + "kvt." + last)) {
      CopyWholeBounded(s.fs, shared + "kvt." + last, "kvt.dat", kSharedSettingsLimit);
      UpgradeLogLine(s, "kvt.dat found in shared folder - overwriting zipped version");
    }
    // kvt.dat and site.dat are looked for separately; either may come from the shared folder while
    // the other stays as the package brought it.
    if (!shared.empty() && s.fs.FileExists(shared + "site." + last)) {
      CopyWholeBounded(s.fs, shared + "site." + last, "site.dat", kSharedSettingsLimit);
      UpgradeLogLine(s, "site.dat found in shared folder - overwriting zipped version");
    }
    // The marker goes whether or not a kvt file was found in the shared folder. An empty
    // bumpOn.txt is left there if a shared folder is set.
    if (s.fs.FileExists("bump.tmp")) {
      s.fs.Kill("bump.tmp");
      if (!shared.empty()) ReplaceFile(s.fs, shared + "bumpOn.txt", "");
    }
  } catch (const FileError& e) {
    // A file error undoes the sharing set-up: the file, the folder held in memory and the marker
    // all go. KillIfThere is used because the error may have come after the marker was already
    // deleted. Files copied before the error stay.
    Trace(s, std::string("----ERROR TRAP - frmLastYearGone/Load/") + e.what());
    KillIfThere(s, "sharing.txt");
    s.core.sharing.SetSharedFolder("");
    KillIfThere(s, "bump.tmp");
  }
}

}  // namespace

void TellSoftwareUpdated(ProgramState& s) {
  const std::string text = "Your software has been updated for the " + ThisSchoolYearText(s) + " school year.";
  Tell(s, text, ui::MsgIcon::None, "Good News!!!  - " + s.fs.CurDir());
  Trace(s, "MsgBox=" + text);
}

bool UnpackInstallPackage(ProgramState& s) {
  KillIfThere(s, "kvt.tmp");
  bool unpacked = false;
  bool sharing = false;
  // List returns its names before the loop begins, so deleting packed files inside the loop does
  // not disturb the walk.
  for (const std::string& packed : s.fs.List("arc.*.*")) {
    unpacked = true;
    // Drops the four characters of "arc.", so "arc.site.dat" is unpacked as "site.dat".
    const std::string name = packed.substr(4);
    // The configuration takes its own path because of its possible date line; a plain copy would
    // make that date the first setting.
    if (AsciiLower(name) == "kvt.dat") {
      UnpackPackageConfiguration(s, packed);
      continue;
    }
    // The package's file replaces one of the same name whole.
    CopyWhole(s.fs, packed, name);
    s.fs.Kill(packed);
    if (AsciiLower(name) == "sharing.txt") sharing = true;
  }
  // Waits until the loop is over because settings from the shared folder are meant to win. Done
  // inside the loop, a packed kvt.dat or site.dat listed after sharing.txt would overwrite them
  // again.
  if (sharing) TakePackageSharing(s);
  TellSoftwareUpdated(s);
  return unpacked;
}

void CopyLastYearFromFloppy(ProgramState& s) {
  const ui::MsgResult answer =
      Ask(s,
          "If you have a back up disk of last year's data, please put it into disk drive a: (your floppy disk drive) "
          "and then click OK.\r\rIf you can not locate a disk from last year, any KVT back up disk will do.  if you "
          "can not locate any disk click CANCEL and call " +
              s.install.tollFreePhone + " for assistance.\r\r",
          ui::MsgButtons::OKCancel, ui::MsgIcon::Exclamation, "Please insert a Back Up Disk in Drive a:");
  if (answer != ui::MsgResult::OK) return;
  const std::string thisYear = s.fs.CurDir();
  const std::string lastYear = UpgradeLastYearFolder(s);
  try {
    if (!s.fs.FolderExists(lastYear)) s.fs.MkDir(lastYear);
  } catch (const FileError& e) {
    // The error is only traced here. The check below finds the folder missing and sends the user
    // back with a message.
    Trace(s, std::string("----ERROR TRAP - frmLastYearGone/optFloppy/") + e.what());
  }
  // No disk in the drive (its folder is not there, or no such drive).
  if (!s.fs.FolderExists("a:\\") || !s.fs.FolderExists(lastYear)) {
    Tell(s, "Please try another disk in drive a:", ui::MsgIcon::Exclamation);
    return;
  }
  const bool onDisk = s.fs.FileExists("a:\\kvt.dat");
  if (!onDisk) return;
  {
    WaitWindow wait(s, "   Copying files from floppy drive", 6);
    // kvt.dat last: it is what the next start takes for last year's data.
    const char* names[] = {"site.dat", "teacher.dat", "flag.dat", "maker.dat", "maindata.dat", "extend.dat", "kvt.dat"};
    // There are seven files but the wait window counts to six, so the bar moves after each of the
    // first six and stays full during the last.
    std::size_t done = 0;
    for (const char* name : names) {
      // Each file has its own try, so one that cannot be read does not keep the rest from being
      // copied. A file missing from the disk is passed over without a trace line.
      try {
        if (s.fs.FileExists(std::string("a:\\") + name)) {
          CopyWhole(s.fs, std::string("a:\\") + name, WithBackslash(lastYear) + name);
        }
      } catch (const FileError& e) {
        Trace(s, std::string("Copy from a: failed: ") + e.what());
      }
      if (done < 6) wait.Progress(++done);
    }
  }
  ChangeInto(s, thisYear);
}

void TakeSettingsFromSharing(ProgramState& s) {
  if (s.fs.FileExists("sharing.txt")) {
    const std::string shared = SharedFolderIn(s, "sharing.txt");
    // The pattern accepts any extension and the first match is used. An empty shared folder skips
    // the search, which would otherwise look in the current folder.
    const std::vector<std::string> kvt = shared.empty() ? std::vector<std::string>{} : s.fs.List(shared + "kvt.*");
    const std::vector<std::string> site = shared.empty() ? std::vector<std::string>{} : s.fs.List(shared + "site.*");
    if (!site.empty()) CopyWholeBounded(s.fs, shared + site.front(), "site.dat", kSharedSettingsLimit);
    // site.dat is taken whenever one is found, but kvt.dat only while the installation is pending,
    // so an existing configuration is not overwritten. The marker goes after the copy; a failed
    // copy leaves it standing.
    if (!kvt.empty() && s.fs.FileExists("bump.tmp")) {
      CopyWholeBounded(s.fs, shared + kvt.front(), "kvt.dat", kSharedSettingsLimit);
      s.fs.Kill("bump.tmp");
    }
  }
  Tell(s, "Now please relaunch your Quorin Level program");
  EndProgram("relaunch after sharing set-up", 0);
}

std::vector<std::string> DefaultKvtLines(const std::string& schoolName) {
  // Line 2 holds no option letters but is not empty: an empty line is
  // passed over by the reader and would shift every later line.
  std::vector<std::string> lines = {SafeSettingValue(schoolName, "No School Name"), "x"};
  for (int i = 1; i <= 9; ++i) lines.push_back("xxx " + std::to_string(i));
  for (int i = 1; i <= 4; ++i) lines.push_back("no photos " + std::to_string(i));
  for (const char* line : {"yes", "101", "yes", "1234567", "678", "no mask", "no", "no", "no", "no mask", "all"}) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> DefaultSiteLines(const std::string& disciplineTitle, const std::string& verificationCode) {
  std::vector<std::string> lines = {SafeSettingValue(disciplineTitle, "Principal"),
                                    "0", "10", "20", "21", "yes", "21", "yes", "7", "yes", "yes",
                                    SafeSettingValue(verificationCode, "716"),
                                    "1", "done", "done", "free"};
  for (int i = 1; i <= 7; ++i) lines.push_back("Step " + std::to_string(i));
  AppendDefaultSiteTail(lines);
  return lines;
}

void ProceedWithDefaults(ProgramState& s) {
  // Cancelling the question and answering with blanks both end up as an empty text, which the
  // default below replaces.
  std::string school = Trim(AskText(s, "Enter your school name as you want it to appear on all of your printed documents.")
                                .value_or(""));
  if (school.empty()) school = "No School Name";
  std::string title = Trim(AskText(s, "Enter the name of the person in charge of your school discipline as you want it "
                                      "to appear on printed documents")
                               .value_or(""));
  if (title.empty()) title = "Principal";
  // site.dat is written first so that kvt.dat, which marks the folder as set up, does not appear
  // without it.
  ReplaceLines(s.fs, "site.dat", DefaultSiteLines(title, s.install.verificationCode));
  ReplaceLines(s.fs, "kvt.dat", DefaultKvtLines(school));
  // bump.tmp goes once kvt.dat is whole: a start cut short before finds it
  // and installs this folder's own files again.
  KillIfThere(s, "bump.tmp");
  Tell(s, "Your data files have been created with default settings. Please relaunch KVT and use the Site Editor to "
          "set up your own parameters. ");
  EndProgram("default settings written", 0);
}

}  // namespace kvt
