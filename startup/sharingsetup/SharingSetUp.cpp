/*
 * Carries the sharing set-up from the folder window to the finished role. SetSharingPath fills the
 * window from sharing.txt; SetUpSharing then runs the steps in a fixed order: folder checks,
 * rights trial, the user's Yes, the shared folder in the program state, the Publisher's name, seat
 * and notes, then sharing.txt, the report and, for a Publisher, a publish. Plain file names such
 * as "myID.txt" are relative, so the steps depend on the current directory being the data folder.
 * A FileError that reaches SetUpSharing ends the run, and the steps already done stay done.
 */
#include "startup/sharingsetup/SharingSetUp.h"

#include <memory>
#include <random>

#include "core/services/FileErrorMessage.h"
#include "core/services/LogStamp.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/windows/WindowNames.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "startup/frmMain.h"
#include "startup/newyear/NewYearFolders.h"
#include "core/settings/SharedFolderCheck.h"
#include "core/settings/SharingFile.h"
#include "startup/sharingsetup/MultiDirSharing.h"
#include "startup/sharingsetup/PassNotes.h"
#include "startup/sharingsetup/SeatHandOver.h"
#include "startup/sharingsetup/SharingRights.h"
#include "startup/sharingsetup/StationNaming.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kSetUpRefusalTitle = "Incorrect Setting, please try again.";

frmMain* SetUpMainWindow(ProgramState& s) {
  return ExistingWindow<frmMain>(s);
}

frmWorkingDirectoryFixed* SetUpFolderWindow(ProgramState& s) {
  return ExistingWindow<frmWorkingDirectoryFixed>(s);
}

void CloseSetUpFolderWindow(ProgramState& s) {
  if (frmWorkingDirectoryFixed* window = SetUpFolderWindow(s); window && window->Loaded()) window->Hide();
}

// The steps add "\" themselves, so the folder must come without one: "D:\Share\" is cut to
// "D:\Share", and sharing.txt gets exactly one separator at the end again.
std::string SetUpFolderWithout(std::string folder) {
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

// NetUserStatus "pub" for one publish, empty again afterwards.
void SetUpPublishAsPublisher(ProgramState& s) {
  // The destructor clears the status on every way out of the function, so a publish that throws
  // does not leave the station marked as "pub".
  struct StatusBack {
    ProgramState& s;
    ~StatusBack() { s.core.sharing.NetUserStatus.clear(); }
  } back{s};
  s.core.sharing.NetUserStatus = "pub";
  RunStep(s, s.ports.sharing.publishNow);
}

void KillSetUpFileIfThere(ProgramState& s, const std::string& path) {
  if (s.fs.FileExists(path)) s.fs.Kill(path);
}

int SharingTrialDraw() {
  std::random_device device;
  return static_cast<int>(device() % 20);
}

// Steps 9.1 to 9.3: the station's name, kept in myID.txt; nothing when the
// user gave none.
std::optional<std::string> PublisherStationName(ProgramState& s, const std::string& folder) {
  std::optional<std::string> name = StoredStationName(s);
  // A myID.txt that yields no stored name is removed before the question, so none is left behind
  // when the user then gives no name.
  if (!name && s.fs.FileExists("myID.txt")) s.fs.Kill("myID.txt");
  if (!name) name = AskWorkstationName(s, folder);
  if (name) ReplaceLines(s.fs, "myID.txt", {*name});
  return name;
}

// Only takes the subscriber signs away; " - Publisher" is added to the caption at the end of the
// set-up, after the publish.
void BecomePublisherOnScreen(ProgramState& s) {
  frmMain* main = SetUpMainWindow(s);
  if (!main) return;
  main->Label3.SetVisible(false);
  main->SetCaption(CaptionWithoutSubscriber(main->Caption()));
}

// Step 12: a station that gives up the Publisher role hands its seat back
// with one last publish.
void LeavePublisherSeat(ProgramState& s, const std::string& folder) {
  const std::optional<std::string> name = StoredStationName(s);
  if (!name) return;
  const std::string marker = folder + "\\" + *name + ".pub";
  // Without a marker under its own name the station holds no seat, so there is nothing to hand
  // back and no publish is run.
  if (!s.fs.FileExists(marker)) return;
  s.fs.Kill(marker);
  SetUpPublishAsPublisher(s);
}

void SendSetUpReport(ProgramState& s, const std::string& role, const std::string& folder) {
  ReplaceLines(s.fs, s.BasePath() + "Report.hdr", SharingReportHeader(s, role, folder));
  if (s.fs.FileExists("SMTPoff")) CopyWhole(s.fs, "SMTPoff", folder + "\\SMTPoff");
  RunStep(s, s.ports.startup.blab, std::string(" - Sharing SetUp"));
}

void HandOverDoOnce(ProgramState& s, const std::string& folder) {
  if (!s.fs.FileExists("DoOnce.dat")) return;
  const std::string shared = folder + "\\DoOnce.dat";
  CopyWhole(s.fs, "DoOnce.dat", shared);
  // The local file goes only when the shared copy has the same length; otherwise it stays, and a
  // later set-up can hand it over again.
  if (s.fs.FileExists(shared) && s.fs.FileLen(shared) == s.fs.FileLen("DoOnce.dat")) s.fs.Kill("DoOnce.dat");
}

void ShareEveryDirectoryAndEnd(ProgramState& s, const std::string& folder) {
  const std::vector<std::string> failed = ShareEveryDirectory(s, folder);
  // The folders that failed are listed before the relaunch message, because EndProgram follows and
  // nothing more can be shown after it.
  if (!failed.empty()) {
    std::string text = "These data folders were not set up for sharing:";
    for (const std::string& f : failed) text += "\r" + f;
    Tell(s, text + "\rSee the master log for why.", ui::MsgIcon::Exclamation, "Sharing Set Up Wizard");
  }
  Tell(s, "Now please relaunch your KVT program");
  EndProgram("multi-directory sharing set up", 0);
}

}  // namespace

std::string CaptionWithoutSubscriber(const std::string& caption) {
  const std::size_t at = caption.find("Subscriber");
  if (at == std::string::npos) return caption;
  // "KVT - Subscriber" has the word at 6, so the text is cut from 3 and "KVT" remains. With fewer
  // than three characters before the word the cut starts at 0, which keeps the unsigned
  // subtraction from wrapping round.
  const std::size_t from = at >= 3 ? at - 3 : 0;
  return caption.substr(0, from) + caption.substr(at + 10);
}

std::vector<std::string> SharingReportHeader(ProgramState& s, const std::string& role, const std::string& folder) {
  const std::string rule(40, '=');
  return {rule, StampedZoneLine(s).Zone("Sharing Set Up").Text(), role + "," + folder, rule};
}

void SetSharingPath(ProgramState& s) {
  auto* window = WindowMadeOnUse<frmWorkingDirectoryFixed>(s);
  if (!window) return;
  window->Load();
  std::string folder;
  bool publisher = false;
  try {
    if (s.fs.FileExists("sharing.txt")) {
      // A read that gives nothing is replaced by an empty SharingFile, so it takes the same path
      // as a file without a role word: deleted, logged and told.
      const SharingFile sharing = ReadSharingFile(s).value_or(SharingFile{});
      if (sharing.roleWord.empty()) {
        s.fs.Kill("sharing.txt");
        WriteMasterLogDated(s, "sharing.txt was empty so it was deleted by sub SetSharingPath");
        Tell(s, "Please try that again.");
      } else {
        // Only the first three letters count, in any case: "Publish" and "PUB" both preselect the
        // Publisher, any other word does not.
        publisher = AsciiLower(sharing.roleWord).starts_with("pub");
        folder = sharing.folder;
      }
    }
  } catch (const FileError&) {
    // The window opens without a folder; the user chooses one.
  }
  // Reached on each path once the window is loaded. Where sharing.txt was absent, empty or
  // unreadable, the starting values go in: no folder, not Publisher.
  window->UseSharingMode(folder, publisher);
}

namespace {

void SetUpSharingSteps(ProgramState& s, const std::string& chosen, bool publisher) {
  StartupState& st = s.startup;
  // Comes before the first relative file name is used, and CurDir must already be the data folder
  // when the refusal check below compares it with the chosen folder.
  if (!st.DataPath.empty()) {
    s.fs.ChDrive(st.DataPath);
    s.fs.ChDir(st.DataPath);
  }
  // Done ahead of the checks, so this file and its sign in the main window are gone even when the
  // chosen folder is then refused.
  if (s.fs.FileExists("sharing.failed.txt")) {
    s.fs.Kill("sharing.failed.txt");
    if (frmMain* main = SetUpMainWindow(s)) {
      main->VersionIdent.SetCaption("Simple Networking");
      main->VersionIdent.SetForeColor(ui::FromBgr(0x00C0C0C0));
    }
  }
  const std::string folder = SetUpFolderWithout(chosen);
  if (frmWorkingDirectoryFixed* window = SetUpFolderWindow(s)) window->Label1.SetCaption(folder);

  std::string refusal = SharingFolderRefusal(s.fs.CurDir(), folder);
  // The text of the path is looked at only when its place was accepted, so the user is told one
  // reason at a time.
  if (refusal.empty()) {
    if (const SharedFolderFault fault = SharedFolderTextFault(folder); fault != SharedFolderFault::None) {
      refusal = "The shared folder " + SharedFolderFaultText(fault) + ".";
    }
  }
  if (!refusal.empty()) {
    Tell(s, refusal, ui::MsgIcon::None, kSetUpRefusalTitle);
    return;
  }
  const SharingRight right = TestSharingRights(s.fs, folder, SharingTrialName(s.core.dj, SharingTrialDraw()));
  if (right != SharingRight::All) {
    Tell(s, SharingRightMessage(right, s.install.supportPhone));
    return;
  }
  // Any answer but Yes leaves here, with sharing.txt, the station's name and the shared folder in
  // the program state still as they were.
  if (Ask(s, "This button may alter your KVT sharing capabilities. Are you sure you want to do this?",
          ui::MsgButtons::YesNo, ui::MsgIcon::None, "Proceed with Caution") != ui::MsgResult::Yes) {
    return;
  }
  if (s.fs.FileExists("OldSharing.txt")) {
    s.fs.Kill("OldSharing.txt");
    if (frmMain* main = SetUpMainWindow(s)) main->VersionIdent.SetCaption("");
  }
  // Must come before the role steps: PassNotes and PassTnL are given only the program state and
  // have to find the shared folder there.
  s.core.sharing.SetSharedFolder(folder + "\\");

  std::string role = "Subscribe";
  if (publisher) {
    const std::optional<std::string> name = PublisherStationName(s, folder);
    if (!name) {
      // A sharing.txt from an earlier set-up goes too, so that the disk agrees with the message
      // that sharing was not set up.
      KillSetUpFileIfThere(s, "sharing.txt");
      Tell(s, "Sharing was not set up. You may try again if you wish");
      CloseSetUpFolderWindow(s);
      return;
    }
    role = "Publish";
    OfferSeatHandOver(s, folder, *name);
    BecomePublisherOnScreen(s);
    PassNotes(s);
    PassTnL(s);
  }
  // Written after the Publisher's steps, so a FileError in one of them leaves the earlier
  // sharing.txt in place. A Publisher on "D:\Share" gets the line "Publish,D:\Share\".
  ReplaceLines(s.fs, "sharing.txt", {role + "," + folder + "\\"});
  if (!publisher) LeavePublisherSeat(s, folder);
  SendSetUpReport(s, role, folder);
  HandOverDoOnce(s, folder);
  Tell(s, role + " path written to sharing.txt", ui::MsgIcon::None, folder);

  // Asked only of a Publisher with a DataPath. A Yes leads to EndProgram, so the closing of the
  // window and the publish below belong to the other answer.
  if (!st.DataPath.empty() && publisher &&
      AskYes(s, "Would you like to do the same for all of your multiple directories?", "Sharing Set Up Wizard")) {
    ShareEveryDirectoryAndEnd(s, folder);
  }
  CloseSetUpFolderWindow(s);
  // SharingStop holds back both the publish and the new caption; the role itself is already in
  // sharing.txt by then.
  if (!s.core.sharing.SharingStop && publisher) {
    SetUpPublishAsPublisher(s);
    if (frmMain* main = SetUpMainWindow(s)) main->SetCaption(main->Caption() + " - Publisher");
  }
}

}  // namespace

void SetUpSharing(ProgramState& s, const std::string& folder, bool publisher) {
  try {
    SetUpSharingSteps(s, folder, publisher);
  } catch (const FileError& e) {
    // Each file is written whole, so what is on disk is its old or its new
    // state; the user hears what failed and may try again.
    const std::string why = FileErrorMessage(s, e);
    WriteMasterLog(s, "Sharing set-up stopped: " + why);
    Tell(s, why, ui::MsgIcon::Exclamation, "Sharing Set Up");
  }
}

}  // namespace kvt
