/*
 * Runs one window in two modes: choosing a working directory, or setting up a shared folder and
 * this station's role. No separate flag holds the mode; it is read from whether Command1 is
 * visible, and UseSharingMode switches it by swapping controls. Activation then adjusts the layout
 * to the mode, and the handlers pass the folder chosen in the list to the working-directory steps
 * or the sharing port. Preparation happens on the loaded window before ShowWorkingDirectoryFixed
 * displays it, and the unload afterwards ends that showing.
 */
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"

#include <memory>

#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "startup/YearNames.h"
#include "startup/firstlaunch/WorkingDirectory.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Serves both as the first text and as the help for the bare window, so it comes back when the
// pointer leaves a control.
constexpr const char* kWorkingDirHelpStart = "Move your pointer over objects in this window to view help.";

}  // namespace

frmWorkingDirectoryFixed::frmWorkingDirectoryFixed(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Choose Your Working Directory");
  SetBorderStyle(1);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetBackColor(ui::FromBgr(0x00C0FFFF));
  Move(0, 0, 4800, 4900);
  // Both lists need their file system before OnLoad gives them a drive and a path.
  Drive1.SetFileSystem(s.fs);
  Dir1.SetFileSystem(s.fs);
  Drive1.Move(120, 120, 2535, 315);
  Dir1.Move(120, 480, 2535, 2415);
  cmdSetDefault.SetCaption("Set Recomended Default Directory");
  cmdSetDefault.Move(120, 3420, 4455, 375);
  Command3.SetCaption("New Folder");
  Command3.Move(2760, 120, 1815, 375);
  Command1.SetCaption("Change Directory");
  Command1.Move(2760, 600, 1815, 495);
  Command2.SetCaption("Copy current data base to this directory");
  Command2.Move(120, 2940, 4455, 375);
  cmdOstrel.SetCaption("Set Sharing Path");
  // Shares its place with Command1, as the two shared-path labels share theirs with Command2. This
  // works because UseSharingMode hides one set when it shows the other.
  cmdOstrel.Move(2760, 600, 1815, 495);
  cmdOstrel.SetVisible(false);
  cmdSharingOff.SetCaption("Sharing Off");
  cmdSharingOff.Move(2760, 1200, 1815, 375);
  cmdSharingOff.SetVisible(false);
  Frame1.SetCaption("Share as:");
  Frame1.Move(2760, 1680, 1815, 975);
  Frame1.SetVisible(false);
  optPub.SetCaption("Publisher");
  optPub.Move(120, 240, 1575, 255);
  optPub.SetValue(true);
  optSub.SetCaption("Other User");
  optSub.Move(120, 600, 1575, 255);
  Label2.SetCaption("Shared Folder Path:");
  Label2.Move(120, 2940, 1575, 255);
  Label2.SetVisible(false);
  Label1.SetCaption("<not yet set>");
  Label1.Move(1680, 2940, 2895, 255);
  Label1.SetVisible(false);
  chkHelp.SetCaption("help");
  chkHelp.Move(120, 4000, 855, 255);
  help.SetCaption(kWorkingDirHelpStart);
  help.SetWordWrap(true);
  help.SetBorderStyle(1);
  help.SetBackColor(ui::FromBgr(0x00C0FFC0));
  help.Move(960, 3960, 3615, 855);
  help.SetVisible(false);
  for (ui::Control* c : {static_cast<ui::Control*>(&Frame1), static_cast<ui::Control*>(&optPub),
                         static_cast<ui::Control*>(&optSub), static_cast<ui::Control*>(&Label1),
                         static_cast<ui::Control*>(&Label2), static_cast<ui::Control*>(&chkHelp)}) {
    c->SetBackColor(ui::FromBgr(0x00C0FFFF));
  }
  EndDesign();

  OnLoad = [this] {
    // The first two characters are the drive: "c:\kvt" gives "c:". The path is set second, so the
    // list ends on the full current folder even if setting the drive moved it.
    Drive1.SetDrive(s_.fs.CurDir().substr(0, 2));
    Dir1.SetPath(s_.fs.CurDir());
  };
  OnActivate = [this] { Activated(); };
  Drive1.OnChange = [this] { DriveChosen(); };
  // An empty result means there is no new folder to go to, and the list stays where it is.
  Command3.OnClick = [this] {
    const std::string folder = MakeNewFolder(s_, Dir1.Path());
    if (!folder.empty()) Dir1.SetPath(folder);
  };
  cmdSetDefault.OnClick = [this] { SetDefaultWorkingDirectory(s_); };
  Command1.OnClick = [this] { ChangeWorkingDirectory(s_, Dir1.Path()); };
  // The window hides only after a successful copy; otherwise it stays for another folder to be
  // chosen.
  Command2.OnClick = [this] {
    if (CopyDataBaseTo(s_, Dir1.Path())) Hide();
  };
  // The window closes either way, but the button goes only when sharing was really turned off.
  cmdSharingOff.OnClick = [this] {
    if (TurnSharingOff(s_)) cmdSharingOff.SetVisible(false);
    Hide();
  };
  cmdOstrel.OnClick = [this] { OpenWindow(s_, s_.ports.sharing.setUpSharing, Dir1.Path(), optPub.Value()); };
  chkHelp.OnClick = [this] { HelpTicked(); };
  HelpOver(*this, kWorkingDirHelpStart);
  HelpOver(Command3, "If you need to make a new or temporary folder, click here.");
  HelpOver(Command2, "Click here to place copies of all the KVT data files in the selected folder.");
  HelpOver(Command1,
           "After choosing the drive and the new working folder above, click here. The program will shut down. When "
           "you start it again, your working directory will be the one you selected.");
  HelpOver(cmdOstrel, "After selecting the drive, folder, and sharing status below, click here to set up sharing.");
  HelpOver(optPub,
           "The publisher is the workstation where permanent changes to your data are made and published on your "
           "network.\r MAKE SURE THERE IS ONLY ONE COMPUTER SET UP AS PUBLISHER.");
  HelpOver(optSub,
           "A subscriber is a workstation that collects a fresh copy of the published data each time KVT is launched. "
           "There may be any number of subscribers.");
  HelpOver(cmdSharingOff,
           "Click here to disable sharing at this computer. If this computer is the publisher, the subscribers will no "
           "longer get fresh data.");
  // Wired by hand instead of through HelpOver because the text depends on the mode, which can
  // change after the constructor has run.
  Dir1.OnMouseMove = [this](int, int, int, int) {
    if (!chkHelp.Value()) return;
    help.SetCaption(SharingMode() ? "First select the drive with the shared network folder in the small box above. "
                                    "Then navigate to the folder here."
                                  : "Select drive in the small box above. Then navigate to the folder containing the "
                                    "desired data. If you are looking for data from a previous year try clicking on "
                                    "'Archive Assistant.'");
  };
}

// The check box is read at each mouse move, so ticking it later needs no rewiring. The text is
// captured by value, and a second call for the same control replaces its first text.
void frmWorkingDirectoryFixed::HelpOver(ui::Control& control, const std::string& text) {
  control.OnMouseMove = [this, text](int, int, int, int) {
    if (chkHelp.Value()) help.SetCaption(text);
  };
}

// Hiding Command1 is what makes SharingMode() true, so anything else that changes that button's
// visibility changes the mode as well.
void frmWorkingDirectoryFixed::UseSharingMode(const std::string& sharedFolder, bool publisher) {
  SetCaption("File Sharing Set Up");
  for (ui::Control* c : {static_cast<ui::Control*>(&Command1), static_cast<ui::Control*>(&Command2),
                         static_cast<ui::Control*>(&cmdSetDefault)}) {
    c->SetVisible(false);
  }
  for (ui::Control* c : {static_cast<ui::Control*>(&cmdOstrel), static_cast<ui::Control*>(&Frame1),
                         static_cast<ui::Control*>(&Label1), static_cast<ui::Control*>(&Label2),
                         static_cast<ui::Control*>(&Command3), static_cast<ui::Control*>(&cmdSharingOff)}) {
    c->SetVisible(true);
  }
  Label1.SetCaption(sharedFolder.empty() ? "<not yet set>" : sharedFolder);
  (publisher ? optPub : optSub).SetValue(true);
  // With no folder set yet the lists keep their present place. Otherwise the drive goes first:
  // "n:\data" selects "n:" and then the whole path.
  if (!sharedFolder.empty()) {
    try {
      Drive1.SetDrive(sharedFolder.substr(0, 2));
      Dir1.SetPath(sharedFolder);
    } catch (const FileError&) {
      // A shared folder out of reach: the lists stay where they were.
    }
  }
}

// Runs after the mode has been prepared, so it has the last word on the layout and on two buttons'
// visibility.
void frmWorkingDirectoryFixed::Activated() {
  CentreOnScreen();
  const bool sharing = SharingMode();
  Move(Left(), Top(), Width(), sharing ? 5000 : 4900);
  chkHelp.Move(chkHelp.Left(), sharing ? 3240 : 4000, chkHelp.Width(), chkHelp.Height());
  // Overrides the showing done by UseSharingMode: the button is offered only if sharing.txt is in
  // the current folder, as the name carries no path.
  if (sharing) cmdSharingOff.SetVisible(s_.fs.FileExists("sharing.txt"));
  // The default is offered only while the current folder is a different one. Case is ignored, so
  // "C:\KVT" and "c:\kvt" count as the same folder.
  cmdSetDefault.SetVisible(!sharing && AsciiLower(s_.fs.CurDir()) != AsciiLower(DefaultDataFolder(s_)));
}

void frmWorkingDirectoryFixed::DriveChosen() {
  // The list points at the drive's current folder; the program's own
  // current folder is never changed here.
  try {
    // The drive's letter alone is passed, 'c' from "c:". A drive that cannot be read raises
    // FileError, which ends this showing before the network warning is considered.
    Dir1.SetPath(s_.fs.CurDir(Drive1.Drive()[0]));
  } catch (const FileError& e) {
    Tell(s_, std::string(e.what()) + "! Please correct and try again.", ui::MsgIcon::Critical, "Disk not ready.");
    Hide();
    return;
  }
  if (WarnsForDrive(Drive1.Drive(), SharingMode())) {
    Tell(s_, NetworkDriveWarningText(), ui::MsgIcon::Exclamation, "Warning !!!");
  }
}

void frmWorkingDirectoryFixed::HelpTicked() {
  const bool on = chkHelp.Value() != 0;
  Move(Left(), Top(), Width(), on ? 5500 : 4900);
  if (on) {
    // In sharing mode the check box sits higher, at 3240, so the help text can use the full width
    // from 120. Otherwise the box stands beside it at 4000 and the text starts at 960.
    if (SharingMode()) {
      help.Move(120, 3960, 4455, 855);
    } else {
      help.Move(960, 3960, 3615, help.Height());
    }
  }
  help.SetVisible(on);
}

// Does not unload first, because the sharing set-up or RefusePublisherInSharingSetUp may already
// have prepared the loaded window.
void ShowWorkingDirectoryFixed(ProgramState& s) {
  auto* window = WindowMadeOnUse<frmWorkingDirectoryFixed>(s);
  if (!window) return;
  window->Load();
  // Overrides the role UseSharingMode chose, so becoming publisher takes a deliberate click.
  if (window->SharingMode()) window->optSub.SetValue(true);
  window->ShowModal();
  window->Unload();
}

// Only loads the window and disables the option, leaving it loaded for the next showing. The
// selected role is not changed here; ShowWorkingDirectoryFixed moves it to "Other User" in sharing
// mode.
void RefusePublisherInSharingSetUp(ProgramState& s) {
  auto* window = WindowMadeOnUse<frmWorkingDirectoryFixed>(s);
  if (!window) return;
  window->Load();
  window->optPub.SetEnabled(false);
}

}  // namespace kvt
