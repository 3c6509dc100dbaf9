/*
 * Shows the modal choice of a station that has no network control file and carries out the answer.
 * ShowNetworkDown opens the window and waits; the constructor has by then laid out the controls
 * and tied each button to its way out. Launching anyway closes two files, marks the run in the
 * shared program state and unloads the window, which lets the waiting caller go on. Cancel and
 * Help both end the program instead.
 */
#include "sharing/windows/frmNetworkDown.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/windows/DrawnPicture.h"
#include "core/windows/WindowNames.h"
#include "platform/shell/EndProgram.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Picture.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

const std::string kLine = "\r\n";

// At 15 twips to the pixel, 720 / 15 = 48. The coordinates and the centre (24, 24) in CutLinkAt
// are fixed for this side, so a new size needs new numbers there too.
constexpr int kSignSide = 48;  // 720 twips, the picture box's inside

// Two computers whose link is cut: grey screens, a red cross between them.
std::uint32_t CutLinkAt(int px, int py) {
  constexpr std::uint32_t kBack = 0xF0F0F0, kScreen = 0x5A6B7D, kGlass = 0xBFD9F2, kCross = 0xD02020;
  const bool leftBox = px >= 2 && px <= 17 && py >= 6 && py <= 19;
  const bool rightBox = px >= 30 && px <= 45 && py >= 28 && py <= 41;
  const bool leftGlass = px >= 4 && px <= 15 && py >= 8 && py <= 17;
  const bool rightGlass = px >= 32 && px <= 43 && py >= 30 && py <= 39;
  // Distances from the two diagonals through the centre: d1 is 0 on the one falling to the right,
  // d2 on the one rising. A tolerance of 2 makes the strokes thick: (32, 30) gives d1 = 8 - 6 = 2
  // and is red, while (32, 28) gives d1 = 4 and d2 = 12 and is not.
  const int d1 = (px - 24) - (py - 24), d2 = (px - 24) + (py - 24);
  const bool cross = std::abs(px - 24) <= 8 && std::abs(py - 24) <= 8 && (std::abs(d1) <= 2 || std::abs(d2) <= 2);
  // The order is the stacking, front to back. The cross overlaps a corner of each computer, as at
  // (16, 16), which also lies in the left box, and each glass lies wholly inside its box, so
  // testing the boxes first would hide both.
  if (cross) return kCross;
  if (leftGlass || rightGlass) return kGlass;
  if (leftBox || rightBox) return kScreen;
  return kBack;
}

}  // namespace

frmNetworkDown::frmNetworkDown(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  OnLoad = [this] {
    CentreOnScreen();
    try {
      Picture1.SetPicture(ui::LoadPicture(DrawnPicturePath(s_, "KvtNetDown.bmp", kSignSide, CutLinkAt)));
    } catch (const std::runtime_error&) {
      // The words say it; the picture is only a sign.
    }
  };
  cmdLaunchAnyWay.OnClick = [this] { LaunchAnyway(); };
  cmdCancel.OnClick = [] { EndProgram("network down: cancelled", 0); };
  cmdHelp.OnClick = [this] { Help(); };
}

void frmNetworkDown::Design() {
  // ShowNetworkDown puts its own caption over this one before the window appears.
  SetCaption("Unable to Find Shared Folder and/or Control File");
  SetBorderStyle(ui::kBorderFixedDialog);
  // Leaves no close button in the title bar beside the three answers.
  SetControlBox(false);
  Move(0, 0, 6480, 3180);
  Picture1.Move(240, 240, 735, 735);
  Label1.SetCaption(
      "KVT was not able to successfully launch your networking features. Make sure that you are correctly "
      "connected to your network and that it is functioning.");
  Label1.SetFont(FontSpec{"MS Sans Serif", 9.75, true});
  Label1.SetForeColor(ui::Rgb(0, 0, 255));
  Label1.Move(1200, 240, 4995, 1335);
  cmdLaunchAnyWay.SetCaption("Launch anyway using resent copy of KVT Data");
  // Enter therefore launches anyway.
  cmdLaunchAnyWay.SetDefault(true);
  cmdLaunchAnyWay.Move(240, 1800, 3615, 495);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.Move(4035, 1800, 1035, 495);
  cmdHelp.SetCaption("Help");
  cmdHelp.Move(5160, 1800, 1035, 495);
}

void frmNetworkDown::LaunchAnyway() {
  s_.core.studentFile.Close();
  s_.core.extendFile.Close();
  // Kept in the program state because it has to outlast this window: later steps tell by it that
  // the station works alone.
  s_.core.sharing.NetUserStatus = kNetworkDownStatus;
  // No main window, or one without that label, costs only the banner; the launch goes on.
  if (ui::Form* main = ExistingWindow(s_, kMainWindowName)) {
    if (auto* banner = main->FindAs<ui::Label>("Label3")) {
      banner->SetCaption("Networking is not active." + kLine + "Changes made here will not be permanent.");
      banner->SetVisible(true);
    }
  }
  // Ends the modal wait in ShowNetworkDown, so the status and the banner are set before its caller
  // continues.
  Unload();
}

void frmNetworkDown::Help() {
  Tell(s_,
       "Your Networking Upgrade is not correctly configured. The network control file is missing from your shared "
       "folder: " +
           s_.core.sharing.SharedPath + kLine + kLine +
           " If the file exists in another folder, delete the file: sharing.txt from " + s_.fs.CurDir() +
           " and start the program again." +
           " When you are asked to set up the sharing path, be sure that you select the shared folder containing "
           "cntrl.csv" +
           kLine + kLine + "Please have a technician call " + s_.install.supportPhone + " for assistance.",
       ui::MsgIcon::Exclamation, "Net Control File is missing");
  // The header declares Help as never returning, which rests on this call.
  EndProgram("network down: help", 0);
}

void ShowNetworkDown(ProgramState& s) {
  frmNetworkDown* window = WindowToOpen<frmNetworkDown>(s);
  // Nobody can answer without a window, and the lines below use the pointer, so the run has to
  // stop here.
  if (!window) EndProgram("network down: no screen", 0);
  window->SetCaption("There is no Network Control File");
  window->ShowModal();
}

}  // namespace kvt
