/*
 * Takes the user's name, password and role and passes them to LogOn, by hand or from data left for
 * an automatic log-on. ShowLogOn loads the window, which makes Fill set it from the station's
 * profile, and then either logs on at once or shows it modal. LogOnWith unloads the window on
 * success and otherwise leaves it, turning it into the password form when a new password is
 * needed. The password button has two states, told apart by its caption. The maintenance buttons
 * stay hidden until a code is entered, and several of the actions end the program.
 */
#include "sharing/windows/frmLogOn.h"

#include <array>
#include <utility>

#include "core/services/PortCalls.h"
#include "core/services/ProgramFiles.h"
#include "core/services/SeatBump.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "core/settings/FullNetworking.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "platform/text/ByteText.h"
#include "sharing/housework/MainWindowItems.h"
#include "sharing/logon/LogOnProfile.h"
#include "sharing/logon/PasswordChange.h"
#include "sharing/logon/PreLog.h"
#include "sharing/restart/KeywardSwap.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The help panel starts at 3660, so the plain height cuts it off and the taller one shows it
// whole, down to 4560.
constexpr int kLogOnHeight = 3600, kLogOnHeightWithHelp = 5200;
// Tall enough for the maintenance buttons below the others.
constexpr int kLogOnHeightWithMaintenance = 4080;
constexpr const char* kLogOnHelpAtRest = "Move your mouse pointer over objects to view help.";

std::string KeywardPath(const ProgramState& s) { return s.BasePath() + std::string(kKeywardProgramFile); }

}  // namespace

frmLogOn::frmLogOn(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  OnLoad = [this] { Fill(); };
  cmdLogOn.OnClick = [this] { LogOnClicked(); };
  cmdPassword.OnClick = [this] { PasswordClicked(); };
  // Cancelling ends the program instead of unloading the window, so ShowLogOn does not return true
  // without a log-on.
  cmdCancel.OnClick = [] { EndProgram("log-on cancelled", 0); };
  cmdKeyward.OnClick = [this] { NetworkAdmin(); };
  cmdInstallKeyward.OnClick = [this] { InstallNetworkAdmin(); };
  cmdStopNetworking.OnClick = [this] { StopNetworking(); };
  cmdUpdateSoftware.OnClick = [this] { UpdateSoftware(); };
  // The picture doubles as the way to the maintenance buttons; the shift state of the click
  // decides.
  Image1.OnMouseUp = [this](int, int shift, int, int) { MaintenanceAsked(shift); };
  chkHelp.OnClick = [this] {
    const bool on = chkHelp.Value() == ui::kChecked;
    help.SetVisible(on);
    SetHeight(on ? kLogOnHeightWithHelp : kLogOnHeight);
  };
  const std::pair<ui::Control*, const char*> texts[] = {
      {&UserID,
       "Your UserID or name goes here. If you have to change this each time you log on, check the Set as Default box "
       "below."},
      {&Password1, "Enter your password here. The characters you enter will be masked from view."},
      {&Password2,
       "To set up your password the first time or to change your password, you will need to enter your new password "
       "twice to confirm it. "},
      {&Label4,
       "KVT points to this folder when sharing data. All computers on your network should point to the same folder "
       "for sharing."},
      {&Option1,
       "Publisher's have full status. They may preform any and all KVT functions. There should be only one publisher "
       "signed on at a time. The publisher is the only one that can enter daily slips or delete student records."},
      {&Option2,
       "Editors have the same privileges as Publishers except they do not enter daily slips. Principals and assistant "
       "principals should be assigned this status."},
      {&Option3,
       "Contributors may add new students and edit the biographic data of student records. They can not make changes "
       "to a student's discipline history. Only Publishers and editors may do that. Contributors may make Parent "
       "Contact entries."},
      {&Option4,
       "Subscribers have view only status. They can not make permanent changes to any part of a student record. They "
       "may make Parent Contact entries."},
      {&Option5, "Currently this status is not yet supported in KVT."},
      {&chkResetProfile,
       "If you have to change the settings on this screen every time you log on, check this box to set your entries "
       "as the default"},
      {&cmdLogOn, "Click here or simply press [Enter] on your keyboard after typing your password to log on."},
      {&cmdPassword,
       "Click here to change your password. A new box will appear on the screen. Enter your new password in both "
       "boxes."},
      {&cmdCancel, "Clicking here will end the program right now!"},
      {&cmdKeyward, "Use this button to add new users and/or edit their access level. Password required."},
  };
  // The handlers change the help text even while the panel is hidden, so ticking the help box
  // shows the text for the last object the mouse was over.
  for (const auto& [control, text] : texts) {
    control->OnMouseMove = [this, t = std::string(text)](int, int, int, int) { Hover(t); };
  }
  OnMouseMove = [this](int, int, int, int) { Hover(kLogOnHelpAtRest); };
}

// Lays the window out in its starting state. The repeat box, the default box, the admin button and
// the maintenance buttons begin hidden and are shown by Fill, EnterPasswordState or
// MaintenanceAsked when their condition is met.
void frmLogOn::Design() {
  SetCaption("KVT Sharing Log On");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetControlBox(false);
  SetShowInTaskbar(false);
  Move(0, 0, 6600, kLogOnHeight);
  Label1.SetCaption("Sharing Path:");
  Label1.Move(120, 120, 1080, 255);
  Label4.Move(1200, 120, 5160, 255);
  CurrentVersion.Move(1200, 390, 3000, 255);
  Image1.SetBorderStyle(1);
  Image1.Move(120, 720, 960, 960);
  Label2.SetCaption("User ID:");
  Label2.Move(1200, 720, 1000, 255);
  UserID.Move(2280, 690, 1800, 315);
  Label5.SetCaption("Password:");
  Label5.Move(1200, 1110, 1000, 255);
  Password1.SetPasswordChar('*');
  Password1.Move(2280, 1080, 1800, 315);
  Label3.SetCaption("Repeat the Password:");
  Label3.SetWordWrap(true);
  Label3.Move(1200, 1470, 1080, 400);
  Label3.SetVisible(false);
  Password2.SetPasswordChar('*');
  Password2.Move(2280, 1470, 1800, 315);
  Password2.SetVisible(false);
  Frame1.SetCaption("Status:");
  Frame1.Move(4320, 600, 2040, 1680);
  const std::array<std::pair<ui::OptionButton*, const char*>, 5> options{{{&Option1, "Publisher"},
                                                                          {&Option2, "Editor"},
                                                                          {&Option3, "Contributor"},
                                                                          {&Option4, "Subscriber"},
                                                                          {&Option5, "Staff"}}};
  // The buttons stand at 240, 520, 800, 1080 and 1360; the last ends at 1615, within the frame's
  // height of 1680.
  int top = 240;
  for (const auto& [option, caption] : options) {
    option->SetCaption(caption);
    option->Move(120, top, 1800, 255);
    top += 280;
  }
  // The user cannot pick this role, but SelectRole can still set it from code.
  Option5.SetEnabled(false);
  chkRefreshWorkingDirectory.SetCaption("Create a New Working Directory");
  chkRefreshWorkingDirectory.Move(120, 2160, 3600, 255);
  chkSkipNetData.SetCaption("Launch without updating data from network");
  chkSkipNetData.Move(120, 2430, 4100, 255);
  chkResetProfile.SetCaption("Set as default");
  chkResetProfile.Move(1200, 1860, 1800, 255);
  // Stays hidden until Fill has found a profile; Entry ignores the box while it is hidden.
  chkResetProfile.SetVisible(false);
  chkHelp.SetCaption("help");
  chkHelp.Move(120, 1860, 900, 255);
  cmdLogOn.SetCaption("Log On");
  cmdLogOn.SetDefault(true);
  cmdLogOn.Move(120, 2760, 1215, 375);
  cmdPassword.SetCaption("Change Password");
  cmdPassword.Move(1440, 2760, 1575, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(3120, 2760, 1000, 375);
  cmdKeyward.SetCaption("Network Admin");
  cmdKeyward.Move(4320, 2760, 2040, 375);
  cmdKeyward.SetVisible(false);
  const std::array<std::pair<ui::CommandButton*, const char*>, 3> hidden{{{&cmdStopNetworking, "Remove Networking"},
                                                                         {&cmdInstallKeyward, "Install Network Admin"},
                                                                         {&cmdUpdateSoftware, "Update Software"}}};
  // The three buttons start at 120, 2280 and 4440; the last ends at 6480, within the window's
  // width of 6600.
  int left = 120;
  for (const auto& [button, caption] : hidden) {
    button->SetCaption(caption);
    button->Move(left, 3240, 2040, 315);
    button->SetVisible(false);
    left += 2160;
  }
  help.SetCaption("Move the mouse pointer over objects on this window to view help.");
  help.SetBorderStyle(1);
  help.SetWordWrap(true);
  help.Move(120, 3660, 6240, 900);
  help.SetVisible(false);
}

// Runs at load and sets the window from the shared settings and the station's profile. It
// overwrites the name and the role, so values from elsewhere have to be put in after loading, as
// ShowLogOn does.
void frmLogOn::Fill() {
  // The height is reset before the window is placed, because SetTop below works from Height().
  SetHeight(kLogOnHeight);
  Password1.SetText("");
  Password2.SetText("");
  SetLeft((ScreenWidth() - Width()) / 3);
  SetTop((ScreenHeight() - Height()) / 3);
  Label4.SetCaption(s_.core.sharing.SharedFolder());
  CurrentVersion.SetCaption("Version Date: " + RunningVersionDate(s_));
  Trace(s_, "Checking to see if KVTKeyward.exe exists");
  const bool keyward = s_.fs.FileExists(KeywardPath(s_));
  Trace(s_, keyward ? "file found: cmdKVTKeyward will be visible" : "file missing: cmdKVTKeyward will NOT be visible");
  // The admin button is offered only where its program file was found.
  cmdKeyward.SetVisible(keyward);
  Trace(s_, "Checking UserProfile");
  SharingValues& sh = s_.core.sharing;
  const std::optional<LogOnProfile> profile = ReadLogOnProfile(s_);
  // With no profile the name box is left as it is, the role becomes Subscriber and the default box
  // stays hidden, so Entry cannot ask for the settings to be saved as the default.
  if (!profile) {
    Trace(s_, "Profile is missing ... defauling to subscriber for now");
    Tell(s_,
         "The KVT sharing profile is missing or not yet set up on this computer.\r\nIf you have not yet set up a "
         "password, enter one now.",
         ui::MsgIcon::Exclamation, "KVT Sharing Setup");
    sh.MachineID = "His/Her";
    SelectRole(StationRole::Subscriber);
    return;
  }
  chkResetProfile.SetVisible(true);
  sh.MachineID = profile->userId;
  std::string status = profile->status;
  Trace(s_, "This MachineID = " + sh.MachineID);
  Trace(s_, "This MachineStatus = " + status);
  UserID.SetText(sh.MachineID);
  // A network status of "staff" overrides the profile's status and hides the role buttons, so the
  // role selected here can no longer be changed by the user.
  if (sh.NetUserStatus == "staff") {
    status = "staff";
    SetCaption("Quorin Level Remote - Log On");
    Frame1.SetVisible(false);
  }
  if (const std::optional<StationRole> role = RoleOfStatus(status)) {
    SelectRole(*role);
    Trace(s_, "Option button set on MachineStatus");
  } else {
    // No role is selected on this path; if the user picks none either, SelectedRole answers
    // Subscriber.
    Tell(s_, "There is an error in your sharing profile. Try deleting the file " + s_.BasePath() +
                 "KvtProfile and relaunching the program.",
         ui::MsgIcon::Exclamation, "Sharing Setup Error - " + sh.NetUserStatus);
  }
}

StationRole frmLogOn::SelectedRole() const {
  // The position in this array is the numeric value of StationRole, here and in SelectRole. Both
  // arrays, the captions in Design and the enum must keep the same order: Option3, at index 2, is
  // Contributor.
  const ui::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4, &Option5};
  for (int i = 0; i < 5; ++i) {
    if (options[i]->Value()) return static_cast<StationRole>(i);
  }
  // With no button set the answer is the view-only role.
  return StationRole::Subscriber;
}

void frmLogOn::SelectRole(StationRole role) {
  ui::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4, &Option5};
  options[static_cast<int>(role)]->SetValue(true);
}

// Reads the controls as they stand. The fields automatic and tokenGood are not set here; ShowLogOn
// fills them in for an automatic log-on.
LogOnEntry frmLogOn::Entry() const {
  LogOnEntry entry;
  entry.typedName = UserID.Text();
  entry.password = Password1.Text();
  entry.asked = SelectedRole();
  // The box counts only while it is visible, so without a profile this is false.
  entry.setAsDefault = chkResetProfile.Visible() && chkResetProfile.Value() == ui::kChecked;
  entry.skipNetData = chkSkipNetData.Value() == ui::kChecked;
  entry.newWorkingDirectory = chkRefreshWorkingDirectory.Value() == ui::kChecked;
  return entry;
}

// True means that the log-on is done and the window unloaded. On false the window is still loaded,
// so the user can correct the entry and try again.
bool frmLogOn::LogOnWith(const LogOnEntry& entry) {
  LogOnOutcome outcome;
  try {
    outcome = LogOn(s_, entry);
  } catch (const FileError& e) {
    // A file error is told and counts as a failed try; the window and what was typed stay as they
    // are.
    Tell(s_, std::string("The shared folder could not be used: ") + e.what() + " (" + e.Path() + ")",
         ui::MsgIcon::Exclamation, "KVT Sharing");
    return false;
  }
  switch (outcome.end) {
    case LogOnEnd::Done: Unload(); return true;
    case LogOnEnd::SetPassword:
      // The role that came back is selected before the buttons are locked, because PasswordClicked
      // sends the selected role along with the new password.
      if (outcome.tableRole) SelectRole(*outcome.tableRole);
      EnterPasswordState(true);
      return false;
    case LogOnEnd::Refused:
    case LogOnEnd::Stopped: return false;
  }
  return false;
}

// The result is not needed here: LogOnWith has already unloaded the window or left it open for
// another try.
void frmLogOn::LogOnClicked() { LogOnWith(Entry()); }

// Turns the window into the password form. With lockRoles, used when the log-on itself asks for a
// password, the role buttons are locked and the set button answers the Enter key; when the user
// asks for the change, the roles stay open.
void frmLogOn::EnterPasswordState(bool lockRoles) {
  Password2.SetText("");
  Password2.SetVisible(true);
  Label3.SetVisible(true);
  // The caption is the state: PasswordClicked looks for "Set" in it to tell whether a click opens
  // the form or submits it.
  cmdPassword.SetCaption("Set Password");
  // Needed because LeavePasswordState hides this button.
  cmdPassword.SetVisible(true);
  cmdLogOn.SetVisible(false);
  if (lockRoles) {
    cmdPassword.SetDefault(true);
    for (ui::OptionButton* option : {&Option1, &Option2, &Option3, &Option4, &Option5}) option->SetEnabled(false);
    // A password already typed for the log-on is kept as the first entry, so the cursor goes
    // straight to the repeat box.
    if (Password1.Text().empty()) {
      Password1.SetFocus();
    } else {
      Password2.SetFocus();
    }
  }
}

// Goes back to logging on. The first password box keeps its text, so a password just set can be
// used at once. The password button is hidden with its caption unchanged until EnterPasswordState
// shows it again.
void frmLogOn::LeavePasswordState() {
  Password2.SetVisible(false);
  Label3.SetVisible(false);
  cmdLogOn.SetVisible(true);
  cmdLogOn.SetDefault(true);
  cmdPassword.SetVisible(false);
}

// The first click, with the caption still "Change Password", only opens the form; a click under
// "Set Password" submits both entries.
void frmLogOn::PasswordClicked() {
  if (!Contains(cmdPassword.Caption(), "Set")) {
    EnterPasswordState(false);
    return;
  }
  const PasswordChangeEnd end = ChangePassword(s_, {UserID.Text(), Password1.Text(), Password2.Text(), SelectedRole()});
  switch (end) {
    // After too short or differing entries the form stays open with both boxes emptied, so the
    // user types the pair again.
    case PasswordChangeEnd::TooShort:
      Password1.SetText("");
      Password2.SetText("");
      Password1.SetFocus();
      break;
    case PasswordChangeEnd::Different:
      Password1.SetText("");
      Password2.SetText("");
      break;
    // These three ends close the password form, whether or not the password was changed.
    case PasswordChangeEnd::OldWrong:
    case PasswordChangeEnd::Refused:
    case PasswordChangeEnd::Changed: LeavePasswordState(); break;
    // The form and both entries stay, so the same change can be tried again.
    case PasswordChangeEnd::Failed: break;
  }
}

void frmLogOn::MaintenanceAsked(int shift) {
  // A plain click on the picture does nothing; Shift or Alt, either one, must be held.
  if ((shift & (ui::kShiftMask | ui::kAltMask)) == 0) return;
  const std::string code = SeatBumpCode(s_);
  const std::optional<std::string> answer = AskMasked(s_, "Enter your verification code.");
  // A cancelled question ends here without a message, unlike a wrong code.
  if (!answer) return;
  // An empty code matches nothing; without this test an empty answer would equal it and show the
  // buttons.
  if (code.empty() || *answer != code) {
    Tell(s_, "That was not the correct code.", ui::MsgIcon::Exclamation, "KVT Sharing");
    return;
  }
  for (ui::CommandButton* button : {&cmdStopNetworking, &cmdInstallKeyward, &cmdUpdateSoftware}) {
    button->SetVisible(true);
  }
  // The window only grows: with help open it is already 5200 high and stays so.
  if (Height() < kLogOnHeightWithMaintenance) SetHeight(kLogOnHeightWithMaintenance);
}

// Starts the admin program and leaves the log-on window open. If the program is missing or does
// not start, the user is told where it was expected and the whole program ends.
void frmLogOn::NetworkAdmin() {
  // The swap comes first so that the check and the start below meet the file as the swap leaves
  // it.
  SwapInKeywardCopy(s_);
  const std::string program = (s_.programFolder / std::string(kKeywardProgramFile)).string();
  if (s_.fs.FileExists(KeywardPath(s_)) && s_.shell->StartProgram({program})) return;
  // The path goes into the window's caption, and the message below takes its text from there.
  SetCaption(s_.BasePath() + "Quorin Level System\\" + std::string(kKeywardProgramFile));
  Tell(s_,
       "Your software is having trouble finding: \r\n" + Caption() +
           "\r\n\r\nIf this program is located somewhere else on your computer,\r\nplease find it and launch it from its "
           "location.\r\n\r\nPlease call " + s_.install.supportPhone + " for assistance.",
       ui::MsgIcon::Exclamation, "Can't Find Admin Program");
  EndProgram("network admin program not found", 0);
}

// Unlike NetworkAdmin, this ends the program in either case; a failed start only adds a message
// before that.
void frmLogOn::InstallNetworkAdmin() {
  SwapInKeywardCopy(s_);
  const std::string installed = std::string(kDefaultInstallFolder) + std::string(kKeywardProgramFile);
  bool started = false;
  try {
    // The file is looked for first, so a missing program is not handed to the shell; the shell
    // gets the resolved path.
    started = s_.fs.FileExists(installed) && s_.shell->StartProgram({s_.fs.Resolve(installed).string()});
  } catch (const FileError&) {
    // Not started: told below.
  }
  if (!started) {
    Tell(s_, "The network administration program could not be started from " + installed + ".",
         ui::MsgIcon::Exclamation, "Install Network Admin");
  }
  EndProgram("network admin installed", 0);
}

void frmLogOn::StopNetworking() {
  if (Ask(s_, "Disable all networking features?", ui::MsgButtons::YesNo, ui::MsgIcon::None, "Dr. KVT") !=
      ui::MsgResult::Yes) {
    return;
  }
  try {
    // The file is deleted before the setting is switched off. If the delete fails, the setting is
    // not touched, the error is told and the log-on window stays.
    if (s_.fs.FileExists("sharing.txt")) s_.fs.Kill("sharing.txt");
    SwitchFullNetworkingOff(s_);
  } catch (const FileError& e) {
    Tell(s_, std::string("Networking could not be switched off: ") + e.what() + " (" + e.Path() + ")",
         ui::MsgIcon::Exclamation, "Dr. KVT");
    return;
  }
  Tell(s_, "Now please re-launch KVT");
  // The program ends here, so the user starts again without networking instead of going on in this
  // session.
  EndProgram("networking removed", 0);
}

void frmLogOn::UpdateSoftware() {
  try {
    // The QuickUpdate file has to be there before the update window opens; if it cannot be made,
    // the window is not opened.
    CreateWholeUnlessThere(s_.fs, "QuickUpdate", "", ".tmp");
  } catch (const FileError& e) {
    Tell(s_, std::string("The update could not be prepared: ") + e.what(), ui::MsgIcon::Exclamation, "Update Software");
    return;
  }
  OpenWindow(s_, s_.ports.maintenance.updateSoftware);
}

void frmLogOn::Hover(const std::string& text) { help.SetCaption(text); }

// True means that the window could be made and the log-on was gone through, by hand or
// automatically; false means that there was no window to use.
bool ShowLogOn(ProgramState& s) {
  frmLogOn* window = WindowToOpen<frmLogOn>(s);
  if (!window) return false;
  // Loading comes first because Fill sets the name and the role from the profile; done later, it
  // would overwrite the values taken from the PreLog data.
  window->Load();
  Trace(s, "frmLogOn will Show 1 at " + NowText(s));
  if (const std::optional<PreLog> pre = TakePreLog(s)) {
    Trace(s, "PreLog data found.");
    window->UserID.SetText(pre->typedName);
    // Without a role in the data, the one Fill selected stays.
    if (pre->role) window->SelectRole(*pre->role);
    LogOnEntry entry = window->Entry();
    entry.automatic = true;
    entry.tokenGood = pre->tokenGood;
    // An automatic log-on does not ask for a new working directory, whatever the box says.
    entry.newWorkingDirectory = false;
    // The window has not been shown on this path, so a failed automatic log-on ends for a relaunch
    // instead of waiting for input.
    if (!window->LogOnWith(entry)) EndForRelaunch(s, "automatic log-on stopped");
    return true;
  }
  window->ShowModal();
  Trace(s, "back from: frmLogOn Show 1");
  return true;
}

}  // namespace kvt
