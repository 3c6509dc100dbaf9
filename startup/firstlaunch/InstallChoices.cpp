/*
 * Carries out the choices offered when a computer has no usable data folder yet: fetch this year's
 * published files, copy last year's from a disk, take a typed path, or open last year's folder for
 * the bump-up. The steps share the current folder, the data pointer and the shared-folder setting
 * in ProgramState. EndProgram does not come back to its caller, so the code after each call may
 * rely on the condition tested before it. Where the pointer or the files have changed, the new
 * state is picked up by the next start.
 */
#include "startup/firstlaunch/InstallChoices.h"

#include <utility>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/records/OpenFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/SchoolMode.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/settings/KVTdata.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "startup/FileSteps.h"
#include "startup/newyear/NewYearFolders.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

}  // namespace

std::string NoPublishedDataText(bool lastYearsFilesThere) {
  std::string text;
  if (lastYearsFilesThere) text += "Files from last year are found in your shared folder.\r";
  text += "This year's files are not here!\rMake sure that this year's data has been published before setting up "
          "this work station.\r\rBe sure that the Publisher's sharing path and this station's sharing path are the same.";
  return text;
}

void FetchPublishedYear(ProgramState& s) {
  const std::string& dir = YearFolderName(s);
  // Without sharing.txt the shared folder becomes "", which the test below treats like a folder
  // that holds nothing published.
  s.core.sharing.SetSharedFolder(s.fs.FileExists("sharing.txt") ? SharedFolderIn(s, "sharing.txt") : "");
  const std::string& shared = s.core.sharing.SharedFolder();
  // Published files carry this year's folder name as their extension. When none is there, a second
  // search with last year's extension decides only whether the message mentions the older files.
  if (shared.empty() || s.fs.List(shared + "*." + dir).empty()) {
    const bool lastYears = !shared.empty() && !s.fs.List(shared + "*." + LastYearFolderName(s)).empty();
    Tell(s, NoPublishedDataText(lastYears), ui::MsgIcon::Exclamation, "Sharing Path: " + shared);
    EndProgram("no published data", 0);
  }
  // The middle part of the published maindata name varies, so it is found by pattern and the first
  // match is taken. With no match the source name stays empty, and the loop below reports the
  // pattern instead of a name.
  const std::vector<std::string> students = s.fs.List(shared + "maindata.*." + dir);
  // kvt.dat last: without it the next start comes back to the choices.
  const std::vector<std::pair<std::string, std::string>> copies = {
      {students.empty() ? "" : students.front(), "maindata.dat"},
      {"extend." + dir, "extend.dat"},
      {"teacher." + dir, "teacher.dat"},
      {"site." + dir, "site.dat"},
      {"pubseq.dat", "pubseq.dat"},
      {"kvt." + dir, "kvt.dat"}};
  std::vector<std::string> missing;
  for (const auto& [from, to] : copies) {
    if (from.empty() || !s.fs.FileExists(shared + from)) {
      // pubseq.dat may be absent without complaint. If it is there but its copy fails, the catch
      // below reports it like the others.
      if (to != "pubseq.dat") missing.push_back(from.empty() ? "maindata.*." + dir : from);
      continue;
    }
    try {
      CopyWholeBounded(s.fs, shared + from, to, kOutsideDataLimit);
      Trace(s, "FileCopy " + shared + from + " to " + to);
    } catch (const FileError& e) {
      Trace(s, std::string("FileCopy failed: ") + e.what());
      // The loop goes on after a failure, so one message can name each file that did not arrive.
      missing.push_back(from);
    }
  }
  CloseDataFiles(s);
  // The pointer is rewritten only for a complete set. With something missing it keeps its old
  // folder, and the user is told what to publish again. Both cases then end with the request to
  // relaunch.
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += "\r" + name;
    WriteMasterLog(s, "Update from Network: not copied from " + shared + ":" + names);
    Tell(s, "These published files could not be copied from " + shared + ":" + names +
                "\r\rPublish the data again at the Publisher, then set up this station again.",
         ui::MsgIcon::Exclamation, "KVT Installation");
  } else {
    // The pointer's own last folder becomes this year's, wherever the year
    // text may occur further up.
    RewriteDataPointer(s, ParentOf(PointedDataFolder(s)) + dir);
  }
  Tell(s, "Now please relaunch the program", ui::MsgIcon::None, "KVT Installation");
  EndProgram("relaunch after update from network", 0);
}

void CopyLastYearFromDisk(ProgramState& s) {
  // Both names are relative, so this has to happen before ChangeInto leaves the folder the marker
  // lies in. The upgrade steps look for it under the name bump.tmp.
  if (s.fs.FileExists("bump.xxx")) s.fs.Rename("bump.xxx", "bump.tmp");
  const std::string lastYear = "c:\\kvt\\" + LastYearFolderName(s);
  ChangeInto(s, "c:\\kvt");
  if (!s.fs.FolderExists(lastYear)) s.fs.MkDir(lastYear);
  // kvt.dat is what the next start looks for: it comes last, and only
  // once the disk is seen to hold all five.
  const std::vector<std::string> names = {"site.dat", "maindata.dat", "extend.dat", "teacher.dat", "kvt.dat"};
  // Asks until one pass copies the five files. Cancel, a disk that lacks a file, and an error
  // other than a drive that is not ready each end the program from inside the loop.
  for (;;) {
    if (Ask(s, "Place a backup copy of last year's data in drive a: and then press OK.", ui::MsgButtons::OKCancel,
            ui::MsgIcon::None, "KVT Installation") != ui::MsgResult::OK) {
      EndProgram("installation cancelled", 0);
    }
    try {
      // Last year's folder becomes the current one because the copies below use bare file names as
      // their targets.
      ChangeInto(s, lastYear);
      // No disk in the drive (its folder is not there): the question again.
      if (!s.fs.FolderExists("a:\\")) continue;
      for (const char* name : {"kvt.dat", "site.dat", "maindata.dat", "extend.dat", "teacher.dat"}) {
        if (!s.fs.FileExists(std::string("a:\\") + name)) {
          Tell(s, std::string("This disk does not contain the file: ") + name, ui::MsgIcon::None,
               "Installation Aborted.");
          EndProgram("disk lacks a file", 0);
        }
      }
      for (const std::string& name : names) CopyWhole(s.fs, "a:\\" + name, name);
      break;
    } catch (const FileError& e) {
      // The drive can also fail in the middle of the copying. The question then comes again, and
      // the next pass checks and copies from the first file on.
      if (e.Number() == ErrDeviceUnavailable || e.Number() == ErrDiskNotReady) continue;
      Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "KVT Installation");
      EndProgram("disk copy failed", 1);
    }
  }
  Tell(s, "Now Please relaunch your program.", ui::MsgIcon::None, "KVT Installation");
  EndProgram("relaunch after disk copy", 0);
}

bool TakeTypedDataPath(ProgramState& s, const std::string& folder) {
  // The pointer is written before the folder is looked for, so it names the folder on each way
  // out. That is why the failure message can tell the user to make the folder by hand and simply
  // start again.
  RewriteDataPointer(s, folder);
  if (s.fs.FolderExists(folder)) EndProgram("data path set", 0);
  if (Ask(s, folder + " does not exist. Shall we create this directory now?", ui::MsgButtons::YesNo,
          ui::MsgIcon::Critical, "KVT") != ui::MsgResult::Yes) {
    EndProgram("data path not made", 0);
  }
  try {
    s.fs.MkDir(folder);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e) + "\r\rCreate the folder " + folder + " yourself, then start KVT again.",
         ui::MsgIcon::Exclamation, "KVT");
    EndProgram("data path could not be made", 1);
  }
  return true;
}

void BumpUpLastYear(ProgramState& s) {
  Trace(s, "User has picked Bump Up from Installation Window");
  CloseDataFiles(s);
  s.startup.StartUpLogOn = true;
  ChangeInto(s, PointedDataFolder(s));
  const std::string here = s.fs.CurDir();
  // Standing in this year's folder, the step moves to last year's beside it. Any other folder the
  // pointer names is taken as it is, without a check that it belongs to last year.
  if (IsYearFolder(here, YearFolderName(s))) {
    const std::string lastYear = ParentOf(here) + LastYearFolderName(s);
    if (!s.fs.FolderExists(lastYear)) {
      Tell(s, "Last year's directory can not be located here. You should call " + s.install.supportPhone +
                  " for assistance.");
      EndProgram("no last year's folder", 0);
    }
    ChangeInto(s, lastYear);
  }
  {
    // SkipCheck is lent for the opening of the files alone; the block ends before KVTdata and the
    // bump-up run.
    LentSchoolMode skip(s, SchoolMode::SkipCheck);
    OpenFiles(s);
  }
  KVTdata(s);
  OpenWindow(s, s.ports.maintenance.bumpUp);
  EndProgram("bump up", 0);
}

}  // namespace kvt
