/*
 * Takes a station from its sharing.txt to a running network role and tells the caller whether the
 * start goes on or begins again. SharingHouseWork reads the role, settles the shared folder, takes
 * the shared options, and then hands over to the full or the simple networking start before
 * ClosingSteps. The order matters: ReadRole sets the shared folder that the later steps use, and
 * the data folder check comes before the first write there. An optional StartUpNext carries the
 * decision upward: a value ends the step at once, and nothing lets it go on.
 */
#include "sharing/housework/SharingHouseWork.h"

#include <optional>
#include <string>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/calendar/YearFolderPath.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/settings/FullNetworking.h"
#include "core/settings/SharingFile.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "sharing/housework/FreshDownload.h"
#include "sharing/housework/FullNetworkingStart.h"
#include "sharing/housework/MainWindowItems.h"
#include "sharing/housework/PublisherStart.h"
#include "sharing/housework/SharedAsides.h"
#include "sharing/housework/SharedListing.h"
#include "sharing/housework/SharedOptions.h"
#include "sharing/housework/StepFailures.h"
#include "sharing/options/WordSet.h"
#include "sharing/rescue/RecordRescue.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "sharing/windows/frmCopyDataFiles.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kEmptyRoleLine = "sharing.txt was empty and deleted by sub SharingHouseWork";

// The role word and SharingPath (sharing.txt given its backslash); nothing when sharing.txt
// went for an empty role word.
std::optional<std::string> ReadRole(ProgramState& s) {
  // A sharing.txt that yields no value is handled like one with an empty role word: it is removed
  // and logged, and the caller stops.
  const SharingFile file = ReadSharingFile(s).value_or(SharingFile{});
  if (file.roleWord.empty()) {
    KillIfThere(s, "sharing.txt");
    WriteMasterLog(s, kEmptyRoleLine);
    return std::nullopt;
  }
  s.core.sharing.SetSharedFolder(file.folder);
  // The test for an empty folder must come first, as back() on an empty string is undefined. A
  // path that already ends in a backslash is not written again.
  if (!file.folder.empty() && file.folder.back() != '\\') {
    ReplaceLines(s.fs, "sharing.txt", {file.roleWord + "," + s.core.sharing.SharedFolder()});
  }
  return file.roleWord;
}

// Last year's folder beside this one, and its copy in the shared folder.
void KeepLastYearPublished(ProgramState& s) {
  // Last year's folder missing here is recovered. If it is here, it is published only while the
  // shared folder holds no file of that year, so a year already posted is not posted again.
  const std::optional<std::string> last = BesideYearFolder(s.fs.CurDir(), YearFolderName(s), LastYearFolderName(s));
  if (last && !s.fs.FolderExists(*last)) {
    Trace(s, "Calling RecoverArchive");
    RunStep(s, s.ports.startup.recoverArchive);
    Trace(s, "Reopened log after RecoverArchive sub routine returned");
  } else if (last && s.core.dj < "DW" &&
             s.fs.List(s.core.sharing.SharedFolder() + "*." + LastYearFolderName(s)).empty()) {
    RunStep(s, s.ports.startup.publishArchive);
  }
}

// The site's Full Networking choice, off without kvt.dat.
bool FullNetworkingChosen(ProgramState& s) {
  if (!s.fs.FileExists("kvt.dat")) {
    Trace(s, "kvt.dat was missing from the working folder. We are proceeding with out it.");
    Tell(s, "kvt.dat is missing from your working folder. We will attempt to proceed without it.\rSome of your "
            "networking features may not be available until the next time\ryou launch the program.");
    return false;
  }
  const std::vector<std::string> lines = ReadLines(s.fs, "kvt.dat");
  // Only the first line is looked at, and an empty kvt.dat counts as not chosen.
  return !lines.empty() && CarriesFullNetworkingMark(s, lines.front());
}

// The shared folder is not there: sharing parked, the folder asked for, the start again.
StartUpNext SharedFolderNotFound(ProgramState& s) {
  const std::string shared = s.core.sharing.SharedPath;
  TraceAlways(s, "Message Box: Path to shared directory is not found");
  if (Ask(s, "Path to shared directory is not found", ui::MsgButtons::OKCancel, ui::MsgIcon::None, shared) ==
      ui::MsgResult::OK) {
    Told(s, [&] {
      // An OldSharing.txt from an earlier time would block the rename. On Cancel neither file is
      // touched, and sharing.txt stays for the next read.
      KillIfThere(s, "OldSharing.txt");
      s.fs.Rename("sharing.txt", "OldSharing.txt");
    });
    SetVersionIdent(s, "Unable to Network", true);
  }
  // Done for both answers: the path in memory is emptied and sharing is stopped before the user is
  // asked for a folder.
  s.core.sharing.SetSharedFolder("");
  s.core.sharing.SharingStop = true;
  Trace(s, "Calling SetSharingPath");
  RunStep(s, s.ports.sharing.setSharingPath);
  TraceAlways(s, "Calling frmWorkingDirectoryFixed");
  OpenWindow(s, s.ports.startup.showWorkingDirectoryFixed);
  TraceAlways(s, "GOTO FromTheTop");
  TraceAlways(s, std::string(15, '^'));
  return StartUpNext::FromTheTop;
}

// A station that is not the Publisher: the rescue, then the published set copied down.
void StartAsNonPublisher(ProgramState& s, const std::string& role) {
  Trace(s, "   NO we are not a publisher");
  // Whole words are matched here, so anything but sub and alt, an empty role included, is rescued
  // and set up as a subscriber. The sub branch makes no rescue and leaves the flag true, so it
  // goes on to the copy.
  const std::string word = AsciiLower(role);
  bool rescued = true;
  if (word == "sub") {
    ReplacePublisherInCaption(s, " Editor");
  } else if (word == "alt") {
    Trace(s, "Sub DDRS has been called when Select Case was 'alt'");
    rescued = DDRS(s).end != DdrsEnd::Failed;
    ReplacePublisherInCaption(s, " Alternate");
  } else {
    std::string pairs;
    for (int i = 0; i < 12; ++i) pairs += "<>";
    Trace(s, pairs);
    Trace(s, "Calling DDRS when Select Case was else");
    rescued = DDRS(s).end != DdrsEnd::Failed;
    Trace(s, "Returned from DDRS");
    SetMainCaption(s, MainCaption(s) + " - Subscriber");
    DisableEntryButtons(s);
  }
  // Records the Publisher lacks and that could not be rescued stay here:
  // no copy may overwrite them (the rescue told the user).
  if (!rescued) return;
  s.core.School = " ";
  // The published set replaces the shown student (a copy never runs under an open record).
  ForgetShownStudent(s);
  Trace(s, std::string(18, '='));
  Trace(s, "Calling frmCopyDataFiles 05-18-07");
  CopyDataFiles(s, WithBackslash(s.core.sharing.SharedPath), s.fs.CurDir());
  Trace(s, "Returning from frmCopyDataFiles");
  ShowSubscriberNotice(s);
  s.core.School.clear();
}

// The Simple Networking start; nothing when it goes on to the closing steps.
std::optional<StartUpNext> SimpleNetworkingStart(ProgramState& s) {
  Trace(s, "   NOT fullnetworking");
  Trace(s, "Testing for sharing.txt");
  if (!s.fs.FileExists("sharing.txt")) return std::nullopt;
  Trace(s, "   sharing.txt exists");
  const std::vector<std::string> lines = ReadLines(s.fs, "sharing.txt");
  // A file without lines ends the program after telling the user, while one with a line but no
  // role word is only removed further down, and the start goes on.
  if (lines.empty()) {
    Tell(s, "Your sharing path is missing. Please Re-Launch KVT and click on UTILITIES to reset your path.");
    KillIfThere(s, "sharing.txt");
    EndProgram("sharing.txt empty", 0);
  }
  const SharingFile file = ReadSharingFile(s).value_or(SharingFile{});
  if (file.roleWord.empty()) {
    KillIfThere(s, "sharing.txt");
    WriteMasterLog(s, kEmptyRoleLine);
    return StartUpNext::GoOn;
  }
  std::string role = file.roleWord;
  s.core.sharing.SharedPath = file.folder;
  const std::string shared = WithBackslash(file.folder);
  Trace(s, role);
  Trace(s, "sharedPath=" + s.core.sharing.SharedPath);
  Trace(s, std::string(32, '.'));
  Trace(s, "Testing Shared Folder Privileges");
  Trace(s, "*** Using: Simple Networking ***");
  RunStep(s, s.ports.startup.testFolderPrivileges);
  Trace(s, "Finished testing Shared Folder Privileges");
  Trace(s, std::string(32, '='));
  Trace(s, "Shared Folder Contains these files:");
  // The folder has not been tested yet at this point. That does no harm to the log, as the reader
  // answers with its not-ready line when there is no listing.
  for (const std::string& line : SharedListingLines(s, shared)) Trace(s, line);
  Trace(s, "");
  // The empty path is tested on the text from sharing.txt itself, before any backslash is added to
  // it.
  if (file.folder.empty() || !s.fs.FolderExists(shared)) return SharedFolderNotFound(s);
  Trace(s, "Checking to see if we are a publisher");
  if (Contains(AsciiLower(role), "pub")) {
    if (StartAsPublisher(s) == PublisherStart::Seated) return std::nullopt;
    // A station that did not get the Publisher's seat goes on with no role word, which takes the
    // last branch of StartAsNonPublisher and makes it a subscriber for this run.
    role.clear();
  }
  StartAsNonPublisher(s, role);
  return std::nullopt;
}

// Taken before anything is written: markers and listings would land among
// the data files.
void EndWhenSharedIsTheDataFolder(ProgramState& s) {
  const std::string shared = s.core.sharing.SharedFolder();
  // The current folder gets its backslash so that both sides are compared in the same form. An
  // empty shared folder is no match and passes.
  if (shared.empty() || !NamesEqual(WithBackslash(s.fs.CurDir()), shared)) return;
  Tell(s, "Your sharing path, shown in the bar above, is incorrectly set. It is the same as your working "
          "directory. Please relaunch your program and set your sharing path to another directory.",
       ui::MsgIcon::None, shared);
  TraceAlways(s, "Shared path is same as current directory ... killing sharing.txt and ending program.");
  // Without this the next start would read the same path and end here again.
  KillIfThere(s, "sharing.txt");
  TraceAlways(s, "Halting program because sharing path and CurDir are the same");
  EndProgram("sharing path is the data folder", 0);
}

// hosts.txt, the caption in the log, a failed copy of the last run forgotten,
// the shared exceptions copied down.
void ClosingSteps(ProgramState& s) {
  if (s.core.sharing.HostName.empty()) RunStep(s, s.ports.startup.findHostName);
  Told(s, [&] { RewriteHostsFile(s); });
  Trace(s, "frmMain.Caption=" + MainCaption(s));
  const std::string shared = s.core.sharing.SharedFolder();
  if (s.fs.FileExists("NoPub.txt")) {
    Told(s, [&] { s.fs.Kill("NoPub.txt"); });
    Trace(s, "NoPub.txt was found and deleted");
  }
  // With an empty shared folder the path would shrink to plain exceptions.tmp, and the local file
  // would be copied onto itself.
  if (!shared.empty() && s.fs.FileExists(shared + "exceptions.tmp")) {
    Trace(s, "copying exceptions.tmp");
    Told(s, [&] { CopyWholeBounded(s.fs, shared + "exceptions.tmp", "exceptions.tmp", kOutsideDataLimit); });
  }
}

}  // namespace

StartUpNext SharingHouseWork(ProgramState& s) {
  // The shared word set copied down runs the step once more, with it.
  for (int run = 0; run < 2; ++run) {
    const std::optional<std::string> role = ReadRole(s);
    if (!role) return StartUpNext::GoOn;
    EndWhenSharedIsTheDataFolder(s);
    // Before anything reads the shared folder's files.
    if (run == 0) Told(s, [&] { SettleSharedAsides(s); });
    Told(s, [&] { TakeBirthDateOption(s); });
    // Stands before ExchangeWordSet, which posts the local set only while ModSetActive is true. On
    // the second pass this is also where a set just copied down is met.
    if (s.fs.FileExists("mdc.txt") && !s.core.sharing.ModSetActive) ValdruneMods(s);
    // For a data year that is not the current one the step ends here, before options and listings
    // are written to the shared folder and before any networking start.
    if (!s.core.dataYear.IsCurrent()) return StartUpNext::GoOn;
    const bool sharedThere = !s.core.sharing.SharedFolder().empty() && s.fs.FolderExists(s.core.sharing.SharedFolder());
    if (sharedThere) {
      Told(s, [&] { TakeSchoolYearStart(s); });
      bool again = false;
      Told(s, [&] { again = ExchangeWordSet(s); });
      // Only the first pass may start over, so the loop cannot go round for ever. On the second
      // pass a further copy-down is ignored and the steps below run.
      if (again && run == 0) continue;
      Told(s, [&] { WriteSharedListing(s); });
      Told(s, [&] { MarkFreshDownloadWhenNeeded(s); });
    }
    SetVersionIdent(s, "Simple Networking", false);
    if (sharedThere) FreshDownloadWhenMarked(s);
    KeepLastYearPublished(s);
    bool full = FullNetworkingChosen(s);
    Trace(s, "Testing to see if full networking");
    if (full) {
      const FullStart start = FullNetworkingStart(s);
      // Three ways on: Return leaves without the closing steps, Simple falls back to the simple
      // start below, and any other answer goes straight to ClosingSteps.
      if (start == FullStart::Return) return StartUpNext::GoOn;
      full = start != FullStart::Simple;
    }
    if (!full) {
      // A value, such as FromTheTop when the shared folder is not found, is passed up at once and
      // ClosingSteps is skipped.
      if (const std::optional<StartUpNext> next = SimpleNetworkingStart(s)) return *next;
    }
    ClosingSteps(s);
    return StartUpNext::GoOn;
  }
  return StartUpNext::GoOn;
}

}  // namespace kvt
