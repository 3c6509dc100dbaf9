/*
 * Replaces this year's data folder with one gathered from the shared folder, keeping the present
 * one under another name. RefreshWorkingDirectory asks the user, checks the folders, has
 * GatherFreshSet fill a separate folder and then renames the data folder away. FinishFreshFolders
 * does the remaining steps and is shared with FinishFreshWorkingDirectory, which calls it at a
 * later start if the work was cut short. What is left to do is read from the disk alone: which
 * folders exist and where the marker file lies. File errors caught on either path end the program
 * through EndFreshFailed.
 */
#include "startup/repairs/FreshWorkingFolder.h"

#include <optional>
#include <tuple>

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/LogLine.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "startup/StartUpSequence.h"
#include "core/calendar/YearFolderPath.h"
#include "startup/newyear/NewYearFolders.h"
#include "core/settings/SharedFolderCheck.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Three folders side by side, held without a trailing backslash so that they can be renamed and
// have "\\" and a file name added.
struct FreshFolders {
  std::string data, old, fresh;
};

std::optional<FreshFolders> FreshFoldersOf(const std::string& dataFolder, const std::string& kvtDir) {
  const auto old = BesideYearFolder(dataFolder, kvtDir, "OLD" + kvtDir);
  const auto fresh = BesideYearFolder(dataFolder, kvtDir, kvtDir + ".fresh");
  // No value means that the data folder is not this year's folder; callers must test for it before
  // using the names.
  if (!old || !fresh) return std::nullopt;
  std::string data = dataFolder;
  while (!data.empty() && (data.back() == '\\' || data.back() == '/')) data.pop_back();
  return FreshFolders{data, *old, *fresh};
}

// Its files deleted and the folder removed, errors aside; true when gone.
bool RemoveFreshFolderAndFiles(ProgramState& s, const std::string& folder) {
  // A folder that was never there counts as gone, so a first refresh passes.
  if (!s.fs.FolderExists(folder)) return true;
  try {
    // The first file that cannot be deleted ends the loop; those listed after it stay, and so does
    // the folder.
    for (const std::string& name : s.fs.List(folder + "\\")) s.fs.Kill(folder + "\\" + name);
    s.fs.RmDir(folder);
  } catch (const FileError&) {
    // What stays is told by the test below.
  }
  return !s.fs.FolderExists(folder);
}

// From the data folder, else from the program folder where the log-on
// window left it.
std::optional<std::string> FreshSource(ProgramState& s, const FreshFolders& f, const std::string& name) {
  if (s.fs.FileExists(f.data + "\\" + name)) return f.data + "\\" + name;
  if (s.fs.FileExists(s.BasePath() + name)) return s.BasePath() + name;
  return std::nullopt;
}

[[noreturn]] void EndFreshFailed(ProgramState& s, const FileError& e) {
  const std::string why = FileErrorMessage(s, e);
  Trace(s, "ERROR TRAP - RefreshWorkingDirectory/" + why);
  WriteMasterLog(s, "Refresh of the working directory failed: " + why);
  Tell(s, "We were not able to refresh your working directory. Try restarting your computer.");
  EndProgram("fresh working directory failed: " + why, 1);
}

std::string SharedFolderNamedIn(ProgramState& s, const std::string& sharingFile) {
  FieldReader fields(ReadLines(s.fs, sharingFile));
  // The folder is the second field, so the first is read past. A file with one field gives an
  // empty name, which the caller hands to SharedFolderFaultFor to judge.
  fields.NextText();
  return fields.AtEnd() ? "" : Trim(fields.NextText());
}

void GatherFreshSet(ProgramState& s, const FreshFolders& f, const std::string& sharingFile, std::string shared,
                    const std::string& user) {
  // A set left half gathered by an earlier start must go first, or its files would mix with the
  // new ones. The error thrown here reaches the caller's catch, with the data folder not yet
  // renamed.
  if (!RemoveFreshFolderAndFiles(s, f.fresh)) throw FileError(ErrPathFileAccess, f.fresh, FileOp::Delete);
  s.fs.MkDir(f.fresh);
  const std::string into = f.fresh + "\\";
  CopyWhole(s.fs, sharingFile, into + "sharing.txt");
  if (const auto myId = FreshSource(s, f, "myid.txt")) CopyWhole(s.fs, *myId, into + "MyID.txt");
  if (s.fs.FileExists(f.data + "\\NZ.dat")) CopyWhole(s.fs, f.data + "\\NZ.dat", into + "NZ.dat");
  s.core.sharing.SetSharedFolder(shared);
  // Read back rather than used as passed in: the names below are joined to it with no backslash
  // between.
  shared = s.core.sharing.SharedFolder();
  const std::string& kvtDir = YearFolderName(s);
  AppendLogLine(s, shared + "PubLog." + kvtDir + ".txt",
                NowText(s) + " - User " + user + " is creating a fresh working directory.");

  std::string stamp;
  // The first line of pubseq.dat is the stamp handed on for choosing among the published student
  // files. Without the file, or with an empty one, the stamp stays empty.
  if (s.fs.FileExists(shared + "pubseq.dat")) {
    const std::vector<std::string> lines = ReadBoundedLines(s.fs, shared + "pubseq.dat", kSmallMarkerLimit);
    if (!lines.empty()) stamp = Trim(lines[0]);
  }
  const std::string students =
      NewestPublishedStudentFile(s.fs.List(shared + "maindata.*." + kvtDir), stamp, kvtDir);
  if (!students.empty()) CopyWholeBounded(s.fs, shared + students, into + "maindata.dat", kOutsideDataLimit);
  for (const char* name : {"extend", "teacher", "kvt", "site"}) {
    // The year ending is dropped on the way: for year folder kvt21, teacher.kvt21 arrives as
    // teacher.dat. What comes from the shared folder is copied with a size limit, unlike the
    // station's own files above.
    CopyWholeBounded(s.fs, shared + name + "." + kvtDir, into + name + ".dat", kOutsideDataLimit);
  }
  if (s.fs.FileExists(shared + "pubseq.dat")) CopyWholeBounded(s.fs, shared + "pubseq.dat", into + "pubseq.dat", kSmallMarkerLimit);
  // Last: the set is complete.
  ReplaceLines(s.fs, into + kFreshSetMarker, {NowText(s)});
}

// The renames after a complete fresh set, from wherever a cut left them.
void FinishFreshFolders(ProgramState& s, const FreshFolders& f) {
  // Data folder missing, complete fresh set and old folder present: this is the state between the
  // two renames, whether the first was made a moment ago or by a start that was cut short.
  if (!s.fs.FolderExists(f.data) && s.fs.FileExists(f.fresh + "\\" + kFreshSetMarker) &&
      s.fs.FolderExists(f.old)) {
    s.fs.Rename(f.fresh, f.data);
  }
  const std::string marker = f.data + "\\" + kFreshSetMarker;
  // The marker travels with the renamed folder. If it is not in the data folder, there is no
  // refresh to finish.
  if (!s.fs.FileExists(marker)) return;
  for (const char* sub : {"Private", "Notes"}) {
    const std::string from = f.old + "\\" + sub, to = f.data + "\\" + sub;
    // A sub-folder moved before a cut is no longer in the old folder, so a repeated run passes
    // over it and moves only what remains. One already in the data folder is not replaced.
    if (s.fs.FolderExists(from) && !s.fs.FolderExists(to)) s.fs.Rename(from, to);
  }
  // Killed only after the moves: while it stays, the next start takes them up again.
  s.fs.Kill(marker);
  WriteMasterLog(s, "A fresh working directory was made in " + f.data + "; the old one is kept as " + f.old);
}

}  // namespace

void RefreshWorkingDirectory(ProgramState& s) {
  if (!AskYes(s, "Shall we continue to launch using your Fresh Working Directory", "Attention:")) return;
  const std::string user = s.core.sharing.NetUserID.empty() ? "Not Full Net" : s.core.sharing.NetUserID;
  const std::string dataFolder = ReadPointerFile(s).dataFolder;
  const std::optional<FreshFolders> f = FreshFoldersOf(dataFolder, YearFolderName(s));
  if (!f || !s.fs.FolderExists(f->data)) {
    const std::string why = !f ? "is not this year's folder " + YearFolderName(s) : "does not exist";
    WriteMasterLog(s, "Refresh of the working directory refused: " + dataFolder + " " + why);
    Tell(s, "A fresh working directory can only be made for this year's folder " + YearFolderName(s) +
                ", and your working directory " + dataFolder + " " + why +
                ". Nothing was changed; KVT goes on with your present folder.",
         ui::MsgIcon::Exclamation, "Attention:");
    return;
  }
  // The old name must be free before the data folder can be renamed to it, so the folder kept by
  // an earlier refresh goes now.
  if (!RemoveFreshFolderAndFiles(s, f->old)) {
    Tell(s, "Attempt to delete folder" + f->old + " has failed. Please delete it manually");
    AppendMasterLogLine(s, NowText(s) + " - Attempt to delete folder" + f->old +
                               " has failed. User was asked to delete it manually");
    EndProgram("old working folder not deleted", 1);
  }
  try {
    const std::optional<std::string> sharing = FreshSource(s, *f, "sharing.txt");
    if (!sharing) throw FileError(ErrFileNotFound, f->data + "\\sharing.txt", FileOp::Open);
    const std::string shared = SharedFolderNamedIn(s, *sharing);
    // A fault in the shared folder is a refusal, not an error: the data folder has not been
    // renamed, so the start can go on with it. Errors thrown in this block end the program
    // instead.
    if (const SharedFolderFault fault = SharedFolderFaultFor(s, shared, f->data); fault != SharedFolderFault::None) {
      const std::string why = "the shared folder in sharing.txt (\"" + shared + "\") " + SharedFolderFaultText(fault);
      WriteMasterLog(s, "Refresh of the working directory refused: " + why);
      Tell(s, "A fresh working directory cannot be made: " + why + ". Nothing was changed; KVT goes on with your "
              "present folder.", ui::MsgIcon::Exclamation, "Attention:");
      return;
    }
    GatherFreshSet(s, *f, *sharing, shared, user);
    // First of the two renames. From here until FinishFreshFolders makes the second, no folder
    // bears the data folder's name.
    s.fs.Rename(f->data, f->old);
    FinishFreshFolders(s, *f);
    s.fs.ChDir(f->data);
  } catch (const FileError& e) {
    EndFreshFailed(s, e);
  }
}

void FinishFreshWorkingDirectory(ProgramState& s) {
  const std::optional<FreshFolders> f = FreshFoldersOf(s.startup.DataFolder, YearFolderName(s));
  if (!f) return;
  // The ordinary start returns here: a data folder without the marker has nothing pending. A
  // missing folder, or one still holding the marker, goes on.
  if (s.fs.FolderExists(f->data) && !s.fs.FileExists(f->data + "\\" + kFreshSetMarker)) return;
  try {
    FinishFreshFolders(s, *f);
  } catch (const FileError& e) {
    EndFreshFailed(s, e);
  }
}

}  // namespace kvt
