/*
 * Runs the window that lists past years' folders and moves the program to one of them. The
 * constructor lays out the controls and wires the events; loading then stops the timers, notes the
 * current folder and shows only the years found. Picking a year sets archiveTarget_, which Switch
 * hands over after closing the window. Unloading restores the folder and restarts the timers,
 * except during a switch, where switching_ holds them back until the attempt is over. Details and
 * help both resize the form and measure from its current layout, so their order matters.
 */
#include "maintenance/windows/frmArchives.h"

#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "maintenance/archives/ArchiveFolders.h"
#include "maintenance/archives/ArchiveHelp.h"
#include "maintenance/archives/ArchiveImport.h"
#include "maintenance/archives/ArchiveSwitch.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kRed = ui::FromBgr(255);  // the original platform's red
// Top of the first year's row and the distance between rows, shared by Layout and WhenLoaded.
constexpr int kFirstRow = 720, kRowStep = 240;

}  // namespace

// Layout comes first because it creates the option buttons that Wire then gives handlers.
frmArchives::frmArchives(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Layout();
  Wire();
}

void frmArchives::Layout() {
  SetCaption("Archive Assistant");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 5400, 3600);
  SearchPrompt.SetCaption("Choose a directory below.");
  SearchPrompt.Move(240, 120, 4800, 255);
  Label1.SetCaption("Current working directory is in");
  Label1.Move(240, 420, 2400, 255);
  Label2.SetCaption("red.");
  Label2.SetForeColor(kRed);
  Label2.Move(2640, 420, 600, 255);
  for (std::size_t i = 0; i < kArchiveOptions; ++i) {
    ui::OptionButton& option = optArchive.Add(static_cast<int>(i));
    option.Move(480, kFirstRow + static_cast<int>(i) * kRowStep, 2880, 240);
    option.SetVisible(false);
  }
  cmdSwitch.SetCaption("Switch to 2001");
  cmdSwitch.SetVisible(false);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdImport.SetCaption("Import Archive");
  cmdDetails.SetCaption("Details");
  cmdSearch.SetCaption("Search");
  cmdSearch.SetVisible(false);
  chkHelp.SetCaption("help");
  help.SetCaption("Move pointer over object to view help.");
  help.SetVisible(false);
  Label3.SetCaption("Current Directory:");
  Label4.SetCaption("New Directory:");
  for (ui::TextBox* box : {&HoldDir, &SisterDir}) box->SetLocked(true);
  for (ui::Control* detail : std::initializer_list<ui::Control*>{&Label3, &HoldDir, &Label4, &SisterDir, &ParentDir})
    detail->SetVisible(false);
  ProgressBar1.SetVisible(false);
  // Has to run before the progress bar is placed, as that takes its top from chkHelp.
  PlaceButtons(kFirstRow + static_cast<int>(kArchiveOptions) * kRowStep);
  ProgressBar1.Move(1560, chkHelp.Top() + 60, 3480, 150);
}

// The buttons follow the rows of the options listed.
void frmArchives::PlaceButtons(int row) {
  // Everything hangs on the first free row. For row 1200 the lower buttons stand at 1420, the
  // upper pair at 940 and the help box at 1915, which gives a closed height of 1915 + 255 + 480 =
  // 2650. The form is sized last, because ClosedHeight reads the position chkHelp has just
  // received.
  const int buttons = row + 220;
  cmdSwitch.Move(240, buttons, 1560, 375);
  cmdCancel.Move(1920, buttons, 1440, 375);
  cmdImport.Move(3480, buttons, 1560, 375);
  cmdDetails.Move(3480, buttons - 480, 1560, 375);
  cmdSearch.Move(1920, buttons - 480, 1440, 375);
  chkHelp.Move(240, buttons + 495, 1200, 255);
  Move(Left(), Top(), Width(), ClosedHeight());
}

// Tall enough for the rows, the buttons and the help box.
int frmArchives::ClosedHeight() const { return chkHelp.Top() + chkHelp.Height() + 480; }

void frmArchives::Wire() {
  OnLoad = [this] { WhenLoaded(); };
  OnActivate = [this] {
    StampLastActivity(s_);
    if (cmdSwitch.Visible()) cmdSwitch.SetFocus();
  };
  OnUnload = [this](int&) {
    try {
      s_.fs.ChDir(workingFolder_);
    } catch (const FileError&) {
      // The folder it opened in is gone: nothing to go back to.
    }
    // A switch moves the program's folders right after this handler, so the timers must not start
    // yet; Switch starts them itself.
    if (!switching_) StartNetworking(s_);
  };
  optArchive.Handle(&ui::OptionButton::OnClick, [this](int index) { Pick(index); });
  cmdSwitch.OnClick = [this] { Switch(); };
  cmdCancel.OnClick = [this] { Unload(); };
  cmdSearch.OnClick = [this] { Search(); };
  cmdImport.OnClick = [this] { Import(); };
  cmdDetails.OnClick = [this] { ToggleDetails(); };
  chkHelp.OnClick = [this] { ToggleHelp(); };
  OnMouseMove = [this](int, int, int, int) {
    StampLastActivity(s_);
    ShowHelp(kName);
  };
  for (ui::Control* c : std::initializer_list<ui::Control*>{&SearchPrompt, &Label1, &Label2, &HoldDir, &SisterDir,
                                                            &cmdDetails}) {
    // The name is captured by value, since the loop's variables are gone by the time the pointer
    // moves.
    const std::string name = c->Name();
    c->OnMouseMove = [this, name](int, int, int, int) { ShowHelp(name); };
  }
  optArchive.Handle(&ui::OptionButton::OnMouseMove,
                    [this](int, int, int, int, int) { ShowHelp("optArchive"); });
}

void frmArchives::WhenLoaded() {
  Move((ScreenWidth() - Width()) / 4, ScreenHeight() / 4 - Height() / 8, Width(), Height());
  // Timers stay paused while the data may move away under them.
  StopTimers(s_);
  workingFolder_ = s_.fs.CurDir();
  HoldDir.SetText(workingFolder_);
  ParentDir.SetText(ParentFolder(workingFolder_));
  archiveTarget_ = ParentDir.Text() + "???";
  SisterDir.SetText(archiveTarget_);
  const auto options = ArchiveOptions(s_.install.schoolYear);
  const ArchiveListing listing = ListArchives(s_.fs, workingFolder_, s_.install.schoolYear);
  // Moves on only for years that are shown, so hidden ones leave no gap: with options 0 and 2
  // listed, they stand at 720 and 960, and the buttons are placed from 1200.
  int row = kFirstRow;
  for (std::size_t i = 0; i < kArchiveOptions; ++i) {
    ui::OptionButton& option = optArchive(static_cast<int>(i));
    option.SetCaption(options[i].caption);
    option.SetVisible(listing.shown[i]);
    if (!listing.shown[i]) continue;
    option.Move(option.Left(), row, option.Width(), option.Height());
    if (static_cast<int>(i) == listing.current) option.SetForeColor(kRed);
    row += kRowStep;
  }
  cmdSearch.SetVisible(listing.offerSearch);
  PlaceButtons(row);
  if (listing.selectThisYear) {
    optArchive(0).SetValue(true);
    cmdSwitch.SetDefault(true);
  }
}

// The button's index is also the index into ArchiveOptions, as WhenLoaded captions the buttons in
// that order. The switch button appears here at the latest, once there is a target for it.
void frmArchives::Pick(int index) {
  const auto options = ArchiveOptions(s_.install.schoolYear);
  cmdSwitch.SetVisible(true);
  archiveTarget_ = ParentDir.Text() + options[static_cast<std::size_t>(index)].folder;
  SisterDir.SetText(archiveTarget_);
  cmdSwitch.SetCaption(SwitchCaption(options[static_cast<std::size_t>(index)].caption));
}

void frmArchives::Switch() {
  const std::string working = workingFolder_;
  const std::string target = archiveTarget_;
  // Set before Unload so that OnUnload, which runs on the way out, leaves the timers stopped while
  // the folders change.
  switching_ = true;
  Unload();
  // Returns only when the switch was refused; the timers then run again.
  SwitchToArchive(s_, working, target);
  switching_ = false;
  StartNetworking(s_);
}

void frmArchives::Search() {
  RunStep(s_, s_.ports.startup.recoverArchive);
  Tell(s_, "Relauch your program and see if your archive was found.");
  EndProgram("archive search", 0);
}

// Cancel gives no value. Otherwise the result is the folder holding the chosen file, not the file
// itself; the same FileName field first proposes a name and then carries the choice.
std::optional<std::string> frmArchives::ChooseSource() {
  CommonDialog1.DialogTitle = "Choose the maindata.dat of the year to import";
  CommonDialog1.Filter = "Student file (maindata.dat)|maindata.dat|All files|*.*";
  CommonDialog1.FileName = "maindata.dat";
  if (!CommonDialog1.ShowOpen()) return std::nullopt;
  return ParentFolder(CommonDialog1.FileName);
}

void frmArchives::Import() {
  ProgressBar1.SetMax(5);
  ProgressBar1.SetValue(0);
  // ImportArchive drives the work and calls back for the source and for each step. The bar turns
  // visible with the first step reported, so an import given up before that never shows it.
  const ImportChoices choices{[this] { return ChooseSource(); },
                              [this](int step) {
                                ProgressBar1.SetVisible(true);
                                ProgressBar1.SetValue(step);
                                RunStep(s_, s_.ports.startup.repaintPause);
                              }};
  if (!ImportArchive(s_, ParentDir.Text(), choices)) {
    ProgressBar1.SetVisible(false);
    return;
  }
  // Opened again, so the new folder is listed.
  Unload();
  ShowArchives(s_);
}

void frmArchives::ToggleDetails() {
  const bool helpOpen = chkHelp.Value() == ui::kChecked;
  // ToggleHelp places its box from the form's height, so open help is closed before the resize and
  // opened again afterwards, below the new bottom edge.
  if (helpOpen) chkHelp.SetValue(ui::kUnchecked);
  // The caption doubles as the open or closed state, and ShowHelp tests it for "Hide"; new wording
  // has to change in all these places.
  const bool show = cmdDetails.Caption() == "Details";
  if (show) {
    // Each control is placed from the one above it. With chkHelp at 1915, the labels and boxes
    // stand at 2370, 2610, 3325 and 3565, and the form grows to 4400.
    Label3.Move(240, chkHelp.Top() + chkHelp.Height() + 200, 2400, 255);
    HoldDir.Move(240, Label3.Top() + 240, 4800, 315);
    Label4.Move(240, HoldDir.Top() + HoldDir.Height() + 400, 2400, 255);
    SisterDir.Move(240, Label4.Top() + 240, 4800, 315);
    Move(Left(), Top(), Width(), SisterDir.Top() + SisterDir.Height() + 520);
  } else {
    Move(Left(), Top(), Width(), ClosedHeight());
  }
  for (ui::Control* detail : std::initializer_list<ui::Control*>{&Label3, &HoldDir, &Label4, &SisterDir})
    detail->SetVisible(show);
  cmdDetails.SetCaption(show ? "Hide" : "Details");
  if (helpOpen) chkHelp.SetValue(ui::kChecked);
}

void frmArchives::ToggleHelp() {
  if (chkHelp.Value() == ui::kChecked) {
    // Placed before the form grows, because its top comes from the old height. From 2650 the box
    // goes to 2410 and the form to 5470; closing computes 2410 + 240 and is back at 2650.
    help.Move(240, Height() - 240, 4800, 2400);
    Move(Left(), Top(), Width(), Height() + help.Height() + 420);
    help.SetVisible(true);
  } else {
    Move(Left(), Top(), Width(), help.Top() + 240);
    help.SetVisible(false);
  }
}

void frmArchives::ShowHelp(const std::string& control) {
  if (chkHelp.Value() != ui::kChecked) return;
  const ArchiveHelpContext at{cmdSwitch.Visible(), SisterDir.Text().find("???") == std::string::npos,
                              cmdDetails.Caption() == "Hide"};
  const std::string text = ArchiveHelpText(control, at);
  // A control without a text leaves the last help standing instead of blanking the box.
  if (!text.empty()) help.SetCaption(text);
}

void ShowArchives(ProgramState& s) {
  auto* window = WindowToOpen<frmArchives>(s);
  if (window) window->ShowModal();
}

}  // namespace kvt
