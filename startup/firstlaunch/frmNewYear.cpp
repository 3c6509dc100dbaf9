/*
 * Lays out eight framed installation choices and ties each one's button to a port, a shared step
 * or one of the three private methods. Setting a path takes two stages: the first swaps most of
 * the choices for a text box, the second hands over the path typed there. The window runs modally,
 * so unloading it gives control back to the caller of ShowNewYear, while a handler that ends the
 * program never gets that far.
 */
#include "startup/firstlaunch/frmNewYear.h"

#include "core/calendar/SchoolYear.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "startup/FileSteps.h"
#include "startup/YearNames.h"
#include "startup/firstlaunch/InstallChoices.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// FromBgr takes blue in the high byte, so 0x00FF0000 is pure blue here, not red.
constexpr Color kNewYearBlue = ui::FromBgr(0x00FF0000);

// The label belongs to the frame and is placed from the frame's corner, while the button belongs
// to the form and needs form coordinates. It sits 105 below the frame: with top 120 the frame ends
// at 1575 and the button starts at 1680. In the second row, top 2640, the button ends at 4575,
// just above the strip at 4680.
void PlaceChoice(ui::Frame& frame, ui::Label& label, ui::CommandButton& button, int left, int top, int width,
                 const char* caption, const std::string& text, const char* buttonCaption) {
  frame.SetCaption(caption);
  frame.Move(left, top, width, 1455);
  frame.SetBackColor(ui::FromBgr(0x00FFFFFF));
  label.SetCaption(text);
  label.SetWordWrap(true);
  label.SetBackColor(ui::FromBgr(0x00FFFFFF));
  label.Move(90, 200, width - 180, 1215);
  button.SetCaption(buttonCaption);
  button.Move(left, top + 1560, width, 375);
}

}  // namespace

frmNewYear::frmNewYear(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Quorin Level System Installation - Choose One of the following:");
  SetBackColor(ui::FromBgr(0x00FFFFFF));
  SetShowInTaskbar(false);
  Move(0, 0, 9780, 5790);
  PlaceChoice(Frame1, Label1, Command1, 2760, 120, 2175, "Need to Roll Back Data",
              "The program used to be working fine. We would like to roll back to a previous copy of the data.",
              "Roll Back Data");
  PlaceChoice(Frame2, Label2, Command2, 5040, 120, 2175, "Switching Computers",
              "If you have a made a backup, place it in your computer now, then click the button below.",
              "Restore Back Up");
  PlaceChoice(Frame7, Label7, Command9, 7320, 120, 2175, "Network Station",
              "If you are installing on a networked station and you have already installed the publisher, click the "
              "button below.",
              "Update from Network");
  PlaceChoice(Frame4, Label4, Command6, 240, 2640, 2415, "Small School: Hand Entry",
              "If you would like to bump last year's students up one grade level and enter new student's by hand, "
              "click the button below.",
              "Bump and Enter by Hand");
  PlaceChoice(Frame3, Label3, Command4, 2760, 2640, 2175, "Data has been Installed",
              "The data has been installed. If the program is having trouble locating it, click the button below.",
              "Set Path");
  PlaceChoice(Frame6, Label6, Command8, 5040, 2640, 2175, "New/Different Computer",
              "If you are installing data for the first time this year on a computer other than the one you used last "
              "year, click the button below.",
              "Not Last Year's Computer");
  PlaceChoice(Frame8, Label8, Command10, 7320, 2640, 2175, "Diagnostics",
              "Your program used to work fine, now it comes to this screen when you launch it. Call " +
                  s.install.supportPhone + " for help.",
              "Check for Missing Files");
  // A school setting up for the first time: the free place of the first row.
  PlaceChoice(Frame5, Label5, Command7, 240, 120, 2415, "New School",
              "If this is your school's first year with KVT, click the button below to set up your school.",
              "SetUp Wizard");
  // The path box lies where the choices stand, so it stays hidden until ShowSetPath clears them
  // away.
  OurPath.Move(2880, 2160, 4335, 375);
  OurPath.SetText("c:\\kvt\\kvt00");
  OurPath.SetVisible(false);
  Command5.SetCaption("OK");
  Command5.Move(7320, 4680, 975, 495);
  Command5.SetVisible(false);
  Command3.SetCaption("Cancel");
  Command3.Move(8400, 4680, 1095, 495);
  Command3.SetCancel(true);
  Shape1.Move(240, 4680, 6975, 615);
  Shape1.SetBackStyle(1);
  Shape1.SetBackColor(kNewYearBlue);
  Shape1.SetFillColor(kNewYearBlue);
  Shape1.SetFillStyle(0);
  VersionYear.Move(240, 4800, 6975, 375);
  VersionYear.SetCaption("KVT software for the ");
  VersionYear.SetAlignment(ui::kAlignCenter);
  VersionYear.SetBackColor(kNewYearBlue);
  VersionYear.SetForeColor(ui::FromBgr(0x00FFFFFF));
  VersionYear.SetFont(FontSpec{"MS Sans Serif", 9.75, true});
  EndDesign();

  // The year is appended to the caption set at design time, so the sentence comes out right only
  // if the label still holds that text when the window loads.
  OnLoad = [this] {
    CentreOnScreen();
    VersionYear.SetCaption(VersionYear.Caption() + ThisSchoolYearText(s_) + " school year.");
  };
  // The program ends whatever happened in the roll-back window, as no result of it is looked at;
  // the data is read afresh at the next start.
  Command1.OnClick = [this] {
    OpenWindow(s_, s_.ports.maintenance.showRollBack);
    Tell(s_, "Now Relaunch your program.");
    EndProgram("relaunch after roll back", 0);
  };
  // The school name is replaced before the wizard opens, so the wizard already runs with the
  // placeholder name.
  Command2.OnClick = [this] {
    Unload();
    s_.core.School = "Not Yet Known";
    OpenWindow(s_, s_.ports.maintenance.showBackUpWizard, BackUpWizardForm::Restore);
  };
  Command9.OnClick = [this] { UpdateFromNetwork(); };
  Command8.OnClick = [this] { CopyLastYearFromDisk(s_); };
  // Unloading comes first, so this window is gone before the bump-up step starts.
  Command6.OnClick = [this] {
    Unload();
    BumpUpLastYear(s_);
  };
  Command4.OnClick = [this] { ShowSetPath(); };
  Command5.OnClick = [this] { SetPathOK(); };
  Command10.OnClick = [this] { OpenWindow(s_, s_.ports.startup.showTestDir); };
  Command7.OnClick = [this] { OpenWindow(s_, s_.ports.startup.showSetUpWizard); };
  Command3.OnClick = [] { EndProgram("Cancel", 0); };
}

// Prepares a local folder, then the sharing path, and fetches the published year last, once the
// user has been through the folder window.
void frmNewYear::UpdateFromNetwork() {
  // Each folder has its own try, so a failure on c:\kvt does not keep the default data folder from
  // being tried. The default folder comes last, to be the current one when both succeed.
  for (const std::string& folder : {std::string("c:\\kvt"), DefaultDataFolder(s_)}) {
    try {
      if (!s_.fs.FolderExists(folder)) s_.fs.MkDir(folder);
      ChangeInto(s_, folder);
    } catch (const FileError&) {
      // Where the folder cannot be made the fetch says what it found.
    }
  }
  RunStep(s_, s_.ports.sharing.setSharingPath);
  // Must come before the window is shown: it disables the choice on the loaded window, and the
  // modal show would otherwise be over first.
  RefusePublisherInSharingSetUp(s_);
  OpenWindow(s_, s_.ports.startup.showWorkingDirectoryFixed);
  FetchPublishedYear(s_);
}

// Turns the same window into a path editor. Hiding a frame takes its label with it, so only frames
// and buttons are listed; the OK button is hidden along with them and shown again at the end.
void frmNewYear::ShowSetPath() {
  for (ui::Control* c : {static_cast<ui::Control*>(&Frame1), static_cast<ui::Control*>(&Frame2),
                         static_cast<ui::Control*>(&Frame3), static_cast<ui::Control*>(&Frame4),
                         static_cast<ui::Control*>(&Frame6), static_cast<ui::Control*>(&Frame7),
                         static_cast<ui::Control*>(&Command1), static_cast<ui::Control*>(&Command2),
                         static_cast<ui::Control*>(&Command4), static_cast<ui::Control*>(&Command5),
                         static_cast<ui::Control*>(&Command6), static_cast<ui::Control*>(&Command8),
                         static_cast<ui::Control*>(&Command9)}) {
    c->SetVisible(false);
  }
  Frame5.SetVisible(false);
  Command7.SetVisible(false);
  const std::string folder = DefaultDataFolder(s_);
  // Clearing puts the print position back at the top. The lines are drawn on the form itself, so
  // controls left visible there would cover them.
  Cls();
  Print("The program is looking for data at: " + folder);
  Print("Edit the correct path below and then click OK");
  Print("Then relaunch the program");
  OurPath.SetText(folder);
  OurPath.SetVisible(true);
  Command5.SetVisible(true);
}

// The window closes only when the typed path is accepted; otherwise it stays open with the text
// still there to be corrected.
void frmNewYear::SetPathOK() {
  if (TakeTypedDataPath(s_, OurPath.Text())) Unload();
}

void ShowNewYear(ProgramState& s, const std::string& caption) {
  auto* window = WindowMadeOnUse<frmNewYear>(s);
  if (!window) return;
  // Unloading first makes the Load below a real one, so OnLoad runs for this showing even if the
  // window was still loaded.
  window->Unload();
  window->Load();
  // Set after loading and before the modal show, which does not return until the user is done. An
  // empty caption keeps the one from the constructor.
  if (!caption.empty()) window->SetCaption(caption);
  window->ShowModal();
  window->Unload();
}

}  // namespace kvt
