/*
 * Declares the utilities window with its controls as public references and its working steps as
 * private methods. Controls are created through the form or through the frame that holds them, and
 * members initialise in the order they are declared, so a frame must stand above its controls. The
 * constructor places and wires them, loading then sets their states, and clicks lead either to the
 * private methods or straight to functions that take the program state.
 */
#pragma once
// "KVT - Utilities": the school's maintenance work in one window. Its load
// shows, hides and greys buttons by the station's role and the marker
// files (UtilitiesButtons.h); the buttons of work still to come show the
// not-available notice. The repair panel's counters, the start-up log's
// copy, the report, the forced download, the sharing set-up, the guide
// and the date shift run from here.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

// References are all this header needs, so the two types are only named here and the full
// definitions are left to the source file.
struct ProgramState;
struct UtilitiesButtons;

// The controls are public because code outside the class reaches them directly, as PressBumpUp
// does with cmdBumpUp.
class frmUtilities : public ui::Form {
 public:
  // Passed to the base form as the window's name, and also the key to the help text shown over the
  // bare form.
  static constexpr const char* kName = "frmUtilities";

  frmUtilities(ui::Host& host, ProgramState& s);

  // The button column.
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  // Buttons are placed relative to Frame1, from its own corner.
  ui::CommandButton& cmdBackUp = Frame1.Add<ui::CommandButton>("cmdBackUp");
  ui::CommandButton& cmdRestore = Frame1.Add<ui::CommandButton>("cmdRestore");
  ui::CommandButton& cmdDR = Frame1.Add<ui::CommandButton>("cmdDR");
  ui::CommandButton& cmdCopyStartUp = Frame1.Add<ui::CommandButton>("cmdCopyStartUp");
  ui::CommandButton& cmdEndSemester = Frame1.Add<ui::CommandButton>("cmdEndSemester");
  // Shares its spot with cmdForceDownload and cmdEndSemester; hidden until the load decides
  // otherwise.
  ui::CommandButton& cmdBumpPub = Frame1.Add<ui::CommandButton>("cmdBumpPub");
  ui::CommandButton& cmdForceDownload = Frame1.Add<ui::CommandButton>("cmdForceDownload");
  // Answers mouse-up, so that Shift and Alt held together can be noticed.
  ui::CommandButton& Command8 = Frame1.Add<ui::CommandButton>("Command8");  // "Sharing Setup"
  ui::CommandButton& cmdArchives = Frame1.Add<ui::CommandButton>("cmdArchives");
  ui::CommandButton& cmdUpdate = Frame1.Add<ui::CommandButton>("cmdUpdate");
  ui::CommandButton& cmdSendReport = Frame1.Add<ui::CommandButton>("cmdSendReport");
  ui::CommandButton& Command12 = Frame1.Add<ui::CommandButton>("Command12");  // "Site Editor"
  ui::CommandButton& cmdSelectPrinter = Frame1.Add<ui::CommandButton>("cmdSelectPrinter");
  ui::CommandButton& cmdPrintQuality = Frame1.Add<ui::CommandButton>("cmdPrintQuality");
  ui::CommandButton& cmdSetUpWizard = Frame1.Add<ui::CommandButton>("cmdSetUpWizard");
  ui::CommandButton& cmdDocs = Frame1.Add<ui::CommandButton>("cmdDocs");   // "Guide"
  ui::CommandButton& Command1 = Frame1.Add<ui::CommandButton>("Command1");  // "Close"

  // The help frame, with the support and developer tools.
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");
  // Rewritten as the pointer moves over controls that have a help text.
  ui::TextBox& help = Frame2.Add<ui::TextBox>("help");
  // Releasing the mouse here with the right modifier keys brings out the support tools.
  ui::PictureBox& Picture1 = Frame2.Add<ui::PictureBox>("Picture1");
  ui::CommandButton& ClearLog = Frame2.Add<ui::CommandButton>("ClearLog");
  ui::CommandButton& cmdMergeRecord = Frame2.Add<ui::CommandButton>("cmdMergeRecord");
  // Has two ways to appear: with the developer tools at load, or through Picture1.
  ui::CommandButton& cmdFixGrades = Frame2.Add<ui::CommandButton>("cmdFixGrades");
  ui::CommandButton& cmdExtensions = Frame2.Add<ui::CommandButton>("cmdExtensions");
  ui::CommandButton& cmdSynchAll = Frame2.Add<ui::CommandButton>("cmdSynchAll");
  ui::CommandButton& cmdNamedPhotos = Frame2.Add<ui::CommandButton>("cmdNamedPhotos");
  ui::CommandButton& cmdMergeAll = Frame2.Add<ui::CommandButton>("cmdMergeAll");
  // This one and cmdChangeStartDate come into view only through Picture1, and go again when either
  // panel opens.
  ui::CommandButton& cmdBlindDelete = Frame2.Add<ui::CommandButton>("cmdBlindDelete");
  ui::CommandButton& cmdChangeStartDate = Frame2.Add<ui::CommandButton>("cmdChangeStartDate");

  // The repair panel.
  ui::Frame& frameDR = Add<ui::Frame>("frameDR");
  ui::Label& lblRecords = frameDR.Add<ui::Label>("lblRecords");
  // This and the two other counters are filled each time the repair panel opens, and keep their
  // earlier figures if the file cannot be read.
  ui::Label& jLabel = frameDR.Add<ui::Label>("jLabel");
  ui::Label& lblPossible = frameDR.Add<ui::Label>("lblPossible");
  ui::Label& eofLabel = frameDR.Add<ui::Label>("eofLabel");
  ui::Label& lblMarkers = frameDR.Add<ui::Label>("lblMarkers");
  ui::Label& zzzLabel = frameDR.Add<ui::Label>("zzzLabel");
  ui::CommandButton& Command2 = frameDR.Add<ui::CommandButton>("Command2");  // "Remove Blank Names"
  ui::CommandButton& cmdSetJ = frameDR.Add<ui::CommandButton>("cmdSetJ");
  ui::CommandButton& cmdCheckDataShift = frameDR.Add<ui::CommandButton>("cmdCheckDataShift");
  ui::CommandButton& cmdExtensionLinking = frameDR.Add<ui::CommandButton>("cmdExtensionLinking");
  ui::CommandButton& cmdTestRights = frameDR.Add<ui::CommandButton>("cmdTestRights");
  ui::CommandButton& Command3 = frameDR.Add<ui::CommandButton>("Command3");  // "Roll Back Data"
  ui::CommandButton& cmdLostRecordRecovery = frameDR.Add<ui::CommandButton>("cmdLostRecordRecovery");
  ui::CommandButton& cmdDeleteWithdrawn = frameDR.Add<ui::CommandButton>("cmdDeleteWithdrawn");
  ui::CommandButton& cmdDDRSoff = frameDR.Add<ui::CommandButton>("cmdDDRSoff");
  ui::CommandButton& cmdSynchComments = frameDR.Add<ui::CommandButton>("cmdSynchComments");
  ui::CommandButton& cmdRefreshWorkingDirectory = frameDR.Add<ui::CommandButton>("cmdRefreshWorkingDirectory");
  // Visible only as long as its marker file exists; checked again after each press.
  ui::CommandButton& cmdPseudoID = frameDR.Add<ui::CommandButton>("cmdPseudoID");
  ui::CommandButton& cmdDDRSon = frameDR.Add<ui::CommandButton>("cmdDDRSon");

  // Occupies the same corner as frameDR, so the two are never meant to show together.
  ui::Frame& frameSemester = Add<ui::Frame>("frameSemester");
  ui::CommandButton& cmdRestartMarker = frameSemester.Add<ui::CommandButton>("cmdRestartMarker");
  ui::CommandButton& cmdImportData = frameSemester.Add<ui::CommandButton>("cmdImportData");
  ui::CommandButton& Command4 = frameSemester.Add<ui::CommandButton>("Command4");  // "Data Collected Since Date"
  ui::CommandButton& cmdFreshAll = frameSemester.Add<ui::CommandButton>("cmdFreshAll");
  ui::CommandButton& cmdZeroOut = frameSemester.Add<ui::CommandButton>("cmdZeroOut");
  ui::CommandButton& cmdBumpUp = frameSemester.Add<ui::CommandButton>("cmdBumpUp");
  ui::CommandButton& cmdSwapAdvis = frameSemester.Add<ui::CommandButton>("cmdSwapAdvis");
  ui::CommandButton& cmdSwapRoll = frameSemester.Add<ui::CommandButton>("cmdSwapRoll");
  ui::CommandButton& cmdFlip = frameSemester.Add<ui::CommandButton>("cmdFlip");
  // The notice shown while the online guide is being opened.
  ui::Frame& Frame4 = Add<ui::Frame>("Frame4");
  ui::Label& GuideWait = Frame4.Add<ui::Label>("GuideWait");

  // A click starts the date shift; Label5 and Label7 then report the outcome.
  ui::PictureBox& crystalBall = Add<ui::PictureBox>("crystalBall");
  // Reads "Crystal Ball" until a shifted date is set, then shows that date.
  ui::Label& Label5 = Add<ui::Label>("Label5");
  ui::Label& Label7 = Add<ui::Label>("Label7");
  // Visible only when the load's look at the station, which includes the screen width, asks for
  // it.
  ui::Label& ScreenNote = Add<ui::Label>("ScreenNote");

 private:
  void Layout();
  void LayOutRepairPanel();
  void Wire();
  void WireHelp();
  void WhenLoaded();
  // Expects states already worked out by ButtonsFor; it only passes them on to the controls.
  void Apply(const UtilitiesButtons& b);
  void ShowRepairPanel();
  void ShowSemesterPanel();
  void FreshStartsAsked();
  void ZeroOutAsked();
  void BumpUp();
  // The argument here and in SharingSetup is the modifier-key mask of the mouse event.
  void HelpPictureUp(int shift);
  void SharingSetup(int shift);
  void OpenGuide();
  void CrystalBallClicked();

  // Not owned: the program state has to outlive the window, since the handlers read it at each
  // click and hover.
  ProgramState& s_;
};

// The utilities window, modeless.
void ShowUtilities(ProgramState& s);
// The installation choices' bump: the window loaded unseen, cmdBumpUp
// captioned "Happy New Year" and pressed.
void PressBumpUp(ProgramState& s);

}  // namespace kvt
