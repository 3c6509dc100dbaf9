/*
 * Shows the window that asks where last year's data should come from, and hands the choice to the
 * upgrade steps. ShowLastYearGone first tries the installation package and opens the window only
 * if there was none. The constructor lays out the controls and ties the buttons to their handlers;
 * OK then reads the option buttons and runs the matching step. The floppy choice comes back to the
 * open window, while the other choices finish by ending the program.
 */
#include "startup/firstlaunch/frmLastYearGone.h"

#include "core/calendar/SchoolYear.h"
#include "core/services/PortCalls.h"
#include "startup/firstlaunch/UpgradeSteps.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The value is read as blue, green, red from the high byte down: FF, 00, 00 is pure blue, and C0,
// FF, FF below is a pale yellow.
constexpr Color kUpgradeBlue = ui::FromBgr(0x00FF0000);
constexpr Color kUpgradeYellow = ui::FromBgr(0x00C0FFFF);

}  // namespace

frmLastYearGone::frmLastYearGone(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Upgrading Data for 20");
  SetBorderStyle(0);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetBackColor(kUpgradeYellow);
  Move(0, 0, 6690, 5670);
  Label1.SetCaption("Quorin Level Data Installation");
  Label1.Move(240, 240, 3975, 375);
  Label1.SetForeColor(ui::FromBgr(0x00008000));
  Label1.SetFont(FontSpec{"MS Sans Serif", 13.5});
  Label2.SetCaption(
      "Your program is having difficulty locating last year's data. Please choose one of the options below.");
  Label2.Move(240, 840, 3975, 1455);
  Label2.SetWordWrap(true);
  Label2.SetForeColor(ui::FromBgr(0x00800000));
  Label2.SetFont(FontSpec{"MS Sans Serif", 12});
  Picture1.Move(4320, 240, 2055, 2055);
  Frame1.SetCaption("Select one of the following:");
  Frame1.Move(240, 2400, 6135, 2415);
  optFloppy.SetCaption("Load last year's data from a back up floppy disk.");
  optFloppy.Move(120, 360, 5895, 315);
  optFloppy.SetValue(true);
  optUseSharing.SetCaption("Load last year's data from a shared network folder.");
  optUseSharing.Move(120, 720, 5895, 315);
  OptProceed.SetCaption("Proceed without last year's data. We will re-enter our site parameters.");
  OptProceed.Move(120, 1200, 5895, 495);
  OptCancel.SetCaption("Cancel Installation for now. We will call " + s.install.supportPhone + " for assistance.");
  OptCancel.Move(120, 1800, 5895, 495);
  // Left, top, width and height of four bars that frame the 6690 by 5670 window. The bottom bar
  // starts at 5550 and the right one at 6570, so that each ends exactly at the edge with its
  // thickness of 120.
  const int edges[4][4] = {{0, 0, 6690, 120}, {0, 5550, 6690, 120}, {0, 0, 120, 5670}, {6570, 0, 120, 5670}};
  for (int i = 0; i < 4; ++i) {
    ui::Shape& bar = Shape1.Add(i);
    bar.Move(edges[i][0], edges[i][1], edges[i][2], edges[i][3]);
    bar.SetBackStyle(1);
    bar.SetBackColor(kUpgradeBlue);
    bar.SetFillColor(kUpgradeBlue);
    bar.SetFillStyle(0);
  }
  VersionYear.SetCaption("KVT software for the ");
  VersionYear.Move(240, 4920, 3375, 495);
  VersionYear.SetAlignment(ui::kAlignCenter);
  VersionYear.SetBackColor(kUpgradeBlue);
  VersionYear.SetForeColor(ui::FromBgr(0x00FFFFFF));
  VersionYear.SetFont(FontSpec{"MS Sans Serif", 8.25, true});
  cmdCancel.SetCaption("Cancel");
  cmdCancel.Move(3720, 4920, 1335, 495);
  cmdCancel.SetCancel(true);
  cmdOK.SetCaption("OK");
  cmdOK.Move(5160, 4920, 1215, 495);
  cmdOK.SetDefault(true);
  for (ui::Control* c : {static_cast<ui::Control*>(&Label1), static_cast<ui::Control*>(&Label2),
                         static_cast<ui::Control*>(&Frame1), static_cast<ui::Control*>(&optFloppy),
                         static_cast<ui::Control*>(&optUseSharing), static_cast<ui::Control*>(&OptProceed),
                         static_cast<ui::Control*>(&OptCancel)}) {
    c->SetBackColor(kUpgradeYellow);
  }
  EndDesign();

  OnLoad = [this] {
    CentreOnScreen();
    // Adds to the caption as it stands, so the text must still be the one set in the constructor
    // when the window loads; a second load on an extended caption would repeat the year.
    VersionYear.SetCaption(VersionYear.Caption() + ThisSchoolYearText(s_) + " school year.");
  };
  OptCancel.OnClick = [] { EndProgram("installation cancelled", 0); };
  cmdCancel.OnClick = [] { EndProgram("Cancel", 0); };
  cmdOK.OnClick = [this] { OK(); };
}

void frmLastYearGone::OK() {
  if (optFloppy.Value()) {
    // Returns here whether or not anything was copied, and the window stays open for a further
    // choice.
    CopyLastYearFromFloppy(s_);
  } else if (optUseSharing.Value()) {
    // The window goes first, since the sharing and working-directory windows take over. They have
    // to run before TakeSettingsFromSharing, which reads the sharing.txt they leave behind and
    // then ends the program.
    Unload();
    s_.core.sharing.SharingStop = true;
    RunStep(s_, s_.ports.sharing.setSharingPath);
    OpenWindow(s_, s_.ports.startup.showWorkingDirectoryFixed);
    TakeSettingsFromSharing(s_);
  } else if (OptProceed.Value()) {
    ProceedWithDefaults(s_);
  } else {
    EndProgram("installation cancelled", 0);
  }
}

bool ShowLastYearGone(ProgramState& s) {
  // The package comes before the window: a package found means the
  // window is never seen.
  const bool unpacked = UnpackInstallPackage(s);
  // True tells the caller that a package was installed. False covers both a window that could not
  // be made and one that was shown and closed.
  if (unpacked) return true;
  auto* window = WindowMadeOnUse<frmLastYearGone>(s);
  if (!window) return false;
  window->Unload();
  window->ShowModal();
  window->Unload();
  return false;
}

}  // namespace kvt
