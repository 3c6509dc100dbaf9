/*
 * Builds the utilities window and routes its buttons to the maintenance work. The constructor lays
 * out the controls, then wires clicks and hover help; loading reads the station's situation, turns
 * it into a set of button states and applies them. The repair and semester panels lie in the same
 * place, so showing one hides the other. Many clicks hand the shared program state straight to a
 * function elsewhere, while the private methods cover work that must also touch the window, such
 * as hiding it, pausing the timers around a step or changing captions.
 */
#include "maintenance/windows/frmUtilities.h"

#include <initializer_list>

#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/ShellCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/windows/WindowNames.h"
#include "maintenance/PublisherBump.h"
#include "maintenance/RepairCounters.h"
#include "maintenance/StartUpLogCopy.h"
#include "maintenance/UtilitiesActions.h"
#include "maintenance/UtilitiesButtons.h"
#include "maintenance/VerificationCode.h"
#include "maintenance/endofterm/BumpUp.h"
#include "maintenance/endofterm/SchoolToolsTalk.h"
#include "maintenance/allentries/ChangeStartUpDate.h"
#include "maintenance/repairs/DataShift.h"
#include "maintenance/repairs/DdrsSwitch.h"
#include "maintenance/lostrecords/LostRecordSearch.h"
#include "maintenance/repairs/ExtensionChains.h"
#include "maintenance/repairs/FolderRightsCheck.h"
#include "maintenance/repairs/FreshWorkingRequest.h"
#include "maintenance/repairs/StudentFileRepairs.h"
#include "maintenance/withdrawn/WithdrawnRemoval.h"
#include "maintenance/support/SupportTools.h"
#include "maintenance/developer/MergeAll.h"
#include "maintenance/developer/MergeData.h"
#include "maintenance/developer/TestDataSweeps.h"
#include "maintenance/windows/UtilitiesTexts.h"
#include "maintenance/windows/frmArchives.h"
#include "maintenance/windows/frmFreshStarts.h"
#include "maintenance/windows/frmRestartMarker.h"
#include "maintenance/windows/frmRollBack.h"
#include "platform/fs/FileError.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr int kButtonWidth = 2400, kButtonHeight = 375, kButtonStep = 420;
// The repair panel, the semester panel and the guide notice all start at this corner, so they are
// meant to be seen one at a time.
constexpr int kPanelLeft = 3480, kPanelTop = 120, kPanelWidth = 3720, kPanelHeight = 5200;
// The repair panel holds thirteen tools: a closer, taller column.
constexpr int kRepairButtonHeight = 345, kRepairButtonStep = 390, kRepairPanelHeight = 6780;

}  // namespace

frmUtilities::frmUtilities(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Layout();
  Wire();
  WireHelp();
}

void frmUtilities::Layout() {
  SetCaption(kUtilitiesCaption);
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 10200, 7800);
  Frame1.Move(7320, 120, 2640, 6720);
  int top = 240;
  // The order here is the order on the screen. With fifteen rows the last starts at 240 + 14 * 420
  // = 6120 and ends at 6495; a sixteenth would end at 6915, beyond the frame's height of 6720.
  const std::pair<ui::CommandButton*, const char*> column[] = {
      {&cmdBackUp, "Back Up Data"},      {&cmdRestore, "Restore Data"},
      {&cmdDR, "Dr. KVT"},               {&cmdCopyStartUp, "Copy StartUp Log"},
      {&cmdEndSemester, "End of Semester"}, {&Command8, "Sharing Setup"},
      {&cmdArchives, "Archive Assistant"}, {&cmdUpdate, "Update Software"},
      {&cmdSendReport, "Send Report"},   {&Command12, "Site Editor"},
      {&cmdSelectPrinter, "Select Printer"}, {&cmdPrintQuality, "Print Quality"},
      {&cmdSetUpWizard, "SetUp Wizard"}, {&cmdDocs, "Guide"},
      {&Command1, "Close"}};
  for (const auto& [button, caption] : column) {
    button->SetCaption(caption);
    button->Move(120, top, kButtonWidth, kButtonHeight);
    top += kButtonStep;
  }
  Command1.SetCancel(true);
  // Both share the place of End of Semester, which a station that shows them cannot use.
  cmdBumpPub.SetCaption("Bump Publisher");
  cmdForceDownload.SetCaption("Force Download");
  // Has to follow the loop above, because the place is read back from cmdEndSemester: fifth row,
  // 240 + 4 * 420 = 1920.
  for (ui::CommandButton* b : {&cmdBumpPub, &cmdForceDownload}) {
    b->Move(cmdEndSemester.Left(), cmdEndSemester.Top(), kButtonWidth, kButtonHeight);
    b->SetVisible(false);
  }

  Frame2.SetCaption("Help");
  Frame2.Move(120, 120, 3240, 5520);
  help.SetMultiLine(true);
  help.SetText(std::string(kUtilitiesRestingHelp) + "\r\n");
  help.Move(120, 300, 3000, 1920);
  Picture1.Move(120, 2280, 3000, 600);
  top = 2940;
  const std::pair<ui::CommandButton*, const char*> tools[] = {
      {&ClearLog, "Clear Log"},         {&cmdMergeRecord, "MergeData"},   {&cmdFixGrades, "Unwanted Grades"},
      {&cmdExtensions, "View Extensions"}, {&cmdSynchAll, "SynchAll"},  {&cmdNamedPhotos, "PhotoNamed"},
      {&cmdMergeAll, "Merge All"},      {&cmdBlindDelete, "Blind Delete"}, {&cmdChangeStartDate, "Change Start Up Date"}};
  for (std::size_t k = 0; k < std::size(tools); ++k) {
    auto& [button, caption] = tools[k];
    button->SetCaption(caption);
    // The last one alone in its row takes both columns: its caption is the longest.
    const bool alone = k + 1 == std::size(tools) && k % 2 == 0;
    // Even k goes left at 120, odd k right at 1620, with a new row after every two. Of the nine
    // tools the last, k = 8, stands alone in row 4 at 2940 + 4 * 420 = 4620, and its width of 2940
    // is two buttons of 1440 plus the gap of 60.
    button->Move(120 + static_cast<int>(k % 2) * 1500, top + static_cast<int>(k / 2) * 420, alone ? 2940 : 1440,
                 kButtonHeight);
    // All start hidden. Apply shows some of them by the station's situation; HelpPictureUp brings
    // out the support tools.
    button->SetVisible(false);
  }
  LayOutRepairPanel();

  frameSemester.SetCaption("End of Semester Utilities");
  frameSemester.Move(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
  frameSemester.SetVisible(false);
  top = 360;
  // Nine rows from 360: the last ends at 360 + 8 * 420 + 375 = 4095, well inside the panel's 5200.
  for (const auto& [button, caption] :
       {std::pair{&cmdRestartMarker, "smstr/qrtr Restart"}, std::pair{&cmdImportData, "Import Demographic Data"},
        std::pair{&Command4, "Data Collected Since Date"}, std::pair{&cmdFreshAll, "Give everyone a Fresh Start"},
        std::pair{&cmdZeroOut, "Zero Out Student Records"}, std::pair{&cmdBumpUp, "Bump Up Grade Levels"},
        std::pair{&cmdSwapAdvis, "Swap 2 Advisor Groups"}, std::pair{&cmdSwapRoll, "Swap 2 Roll Rooms Groups"},
        std::pair{&cmdFlip, "Flip Roll/Advisor Codes"}}) {
    button->SetCaption(caption);
    button->Move(120, top, kPanelWidth - 240, kButtonHeight);
    top += kButtonStep;
  }
  Frame4.SetCaption("Loading Operator's Guide");
  // Lies over the panels' corner and is visible only while OpenGuide is at work.
  Frame4.Move(kPanelLeft, kPanelTop, kPanelWidth, 1200);
  Frame4.SetVisible(false);
  GuideWait.SetCaption("It may take a few minutes to load this document.");
  GuideWait.SetWordWrap(true);
  GuideWait.Move(120, 360, kPanelWidth - 240, 600);

  crystalBall.Move(240, 5760, 900, 900);
  Label5.SetCaption("Crystal Ball");
  Label5.Move(1260, 5820, 2040, 285);
  // The resting state; WhenLoaded changes both labels if a shifted date is already in force.
  Label7.SetCaption(kDateShiftOff);
  Label7.Move(1260, 6180, 2040, 285);
  ScreenNote.SetCaption("To better view this program, please set your screen size to 800 x 600");
  ScreenNote.SetWordWrap(true);
  ScreenNote.Move(120, 6720, 3240, 600);
  ScreenNote.SetVisible(false);
}

// Stacks three counter rows, ten buttons that are there from the start and three that depend on
// the situation. The counters take 3 * 360 and a gap of 120, so the buttons begin at 1560; the
// thirteenth starts at 1560 + 12 * 390 = 6240 and ends at 6585, just inside the frame's 6780.
void frmUtilities::LayOutRepairPanel() {
  frameDR.SetCaption("Dr. KVT - File Repair");
  frameDR.Move(kPanelLeft, kPanelTop, kPanelWidth, kRepairPanelHeight);
  frameDR.SetVisible(false);
  int top = 360;
  for (const auto& [label, value, caption] : {std::tuple{&lblRecords, &jLabel, "Current # of Records:"},
                                              std::tuple{&lblPossible, &eofLabel, "Possible # of Records:"},
                                              std::tuple{&lblMarkers, &zzzLabel, "# of end of file markers:"}}) {
    label->SetCaption(caption);
    label->Move(120, top, 2400, 285);
    value->Move(2580, top, 1000, 285);
    top += 360;
  }
  top += 120;
  for (const auto& [button, caption] :
       {std::pair{&Command2, "Remove Blank Names"}, std::pair{&cmdSetJ, "Reset end of file marker"},
        std::pair{&cmdCheckDataShift, "Check for Data Shift"},
        std::pair{&cmdExtensionLinking, "Check Extension Linking"},
        std::pair{&cmdTestRights, "Test Folder Rights"},
        std::pair{&Command3, "Roll Back Data"},
        std::pair{&cmdLostRecordRecovery, "Lost Record Recovery"},
        std::pair{&cmdDeleteWithdrawn, "Delete Withdrawn Students"},
        std::pair{&cmdDDRSoff, "Turn DDRS Off"}, std::pair{&cmdSynchComments, "Synchronize Comments"}}) {
    button->SetCaption(caption);
    button->Move(120, top, kPanelWidth - 240, kRepairButtonHeight);
    top += kRepairButtonStep;
  }
  // These come last so that hiding them leaves no hole among the ten buttons above. Each keeps its
  // own row whether or not its neighbours show.
  for (const auto& [button, caption] :
       {std::pair{&cmdRefreshWorkingDirectory, "Refresh Working Directory"},
        std::pair{&cmdPseudoID, "Create Pseudo IDs"}, std::pair{&cmdDDRSon, "Turn DDRS On"}}) {
    button->SetCaption(caption);
    button->Move(120, top, kPanelWidth - 240, kRepairButtonHeight);
    button->SetVisible(false);
    top += kRepairButtonStep;
  }
}

// Ties each control to its work. Where a called function returns a result, the handler uses it to
// steer the window: a button is shown or hidden, a panel closes, or the whole window unloads.
void frmUtilities::Wire() {
  OnLoad = [this] { WhenLoaded(); };
  // Hooked to the unload, not to the Close button, so the web timer is also started when a
  // lost-record recovery closes the window.
  OnUnload = [this](int&) { StartWebTimer(s_); };
  // One wizard serves this button and the next; the argument chooses which of its forms opens.
  cmdBackUp.OnClick = [this] { OpenWindow(s_, s_.ports.maintenance.showBackUpWizard, BackUpWizardForm::BackUp); };
  cmdRestore.OnClick = [this] { OpenWindow(s_, s_.ports.maintenance.showBackUpWizard, BackUpWizardForm::Restore); };
  cmdDR.OnClick = [this] { ShowRepairPanel(); };
  cmdCopyStartUp.OnClick = [this] { CopyStartUpLog(s_); };
  cmdEndSemester.OnClick = [this] { ShowSemesterPanel(); };
  cmdRestartMarker.OnClick = [this] { ShowRestartMarker(s_); };
  cmdFreshAll.OnClick = [this] { FreshStartsAsked(); };
  cmdImportData.OnClick = [this] { OpenWindow(s_, s_.ports.roster.showImport); };
  Command4.OnClick = [this] { ChangeDataSince(s_); };
  cmdZeroOut.OnClick = [this] { ZeroOutAsked(); };
  cmdBumpUp.OnClick = [this] { BumpUp(); };
  cmdSwapAdvis.OnClick = [this] { SwapTwoGroups(s_, StaffGroup::Advisor); };
  cmdSwapRoll.OnClick = [this] { SwapTwoGroups(s_, StaffGroup::RollRoom); };
  // The panel closes only when the flip reports true; otherwise it stays open for another try.
  cmdFlip.OnClick = [this] {
    if (FlipRollAndAdvisor(s_)) frameSemester.SetVisible(false);
  };
  cmdBumpPub.OnClick = [this] { BumpPublisherSeat(s_); };
  cmdForceDownload.OnClick = [this] { ForceDownload(s_); };
  // Mouse-up in place of click, because the click handler gets no arguments and SharingSetup has
  // to know which modifier keys were held.
  Command8.OnMouseUp = [this](int, int shift, int, int) { SharingSetup(shift); };
  cmdUpdate.OnClick = [this] { OpenWindow(s_, s_.ports.maintenance.updateSoftware); };
  cmdSendReport.OnClick = [this] { SendReport(s_); };
  Command12.OnClick = [this] {
    StampLastActivity(s_);
    frameSemester.SetVisible(false);
    OpenWindow(s_, s_.ports.siteEditor.showSiteEditor);
  };
  cmdSelectPrinter.OnClick = [this] { OpenWindow(s_, s_.ports.printing.showSelectPrinter); };
  cmdPrintQuality.OnClick = [this] { OpenWindow(s_, s_.ports.printing.showPrintQuality); };
  cmdSetUpWizard.OnClick = [this] { OpenWindow(s_, s_.ports.startup.showSetUpWizard); };
  cmdDocs.OnClick = [this] { OpenGuide(); };
  Command1.OnClick = [this] { Unload(); };
  crystalBall.OnClick = [this] { CrystalBallClicked(); };
  // The tools of the repair panel and the help frame come with their own work.
  Command2.OnClick = [this] { RemoveBlankNames(s_); };
  cmdSetJ.OnClick = [this] { ResetEndMarker(s_); };
  // The work may change the marker file, so the button's state is taken afresh from the disk: it
  // stays visible only while a file named PseudoID exists.
  cmdPseudoID.OnClick = [this] {
    CreatePseudoIDs(s_);
    cmdPseudoID.SetVisible(s_.fs.FileExists("PseudoID"));
  };
  cmdCheckDataShift.OnClick = [this] { CheckForDataShift(s_); };
  // Both switches answer whether Turn DDRS On should now be visible, so the two handlers can treat
  // the result alike. Turn DDRS Off itself stays in view.
  cmdDDRSoff.OnClick = [this] { cmdDDRSon.SetVisible(TurnDdrsOff(s_)); };
  cmdDDRSon.OnClick = [this] { cmdDDRSon.SetVisible(TurnDdrsOn(s_)); };
  cmdSynchComments.OnClick = [this] { SynchCommentsNow(s_); };
  cmdArchives.OnClick = [this] { ShowArchives(s_); };
  cmdDeleteWithdrawn.OnClick = [this] { DeleteWithdrawnStudents(s_); };
  Command3.OnClick = [this] { ShowRollBackFromUtilities(s_); };
  // A true result closes the window; on false the user stays here with the other repair tools.
  cmdLostRecordRecovery.OnClick = [this] {
    if (RecoverFromMedia(s_)) Unload();
  };
  cmdExtensionLinking.OnClick = [this] { CheckExtensionLinking(s_); };
  cmdRefreshWorkingDirectory.OnClick = [this] { RequestFreshWorkingDirectory(s_); };
  cmdTestRights.OnClick = [this] { TestFolderRights(s_); };
  cmdChangeStartDate.OnClick = [this] { maintenance::ChangeStartUpDate(s_); };
  // Hides itself once the log is reported cleared; a false result leaves it there to be pressed
  // again.
  ClearLog.OnClick = [this] { ClearLog.SetVisible(!ClearDataLog(s_)); };
  cmdFixGrades.OnClick = [this] { DropUnwantedGrades(s_); };
  cmdBlindDelete.OnClick = [this] { BlindDelete(s_); };
  Picture1.OnMouseUp = [this](int, int shift, int, int) { HelpPictureUp(shift); };
  cmdMergeRecord.OnClick = [this] { MergeData(s_); };
  cmdMergeAll.OnClick = [this] { MergeAll(s_); };
  // The callback writes names into the title bar while the work runs, so the caption is kept
  // beforehand and put back afterwards.
  cmdSynchAll.OnClick = [this] {
    const std::string caption = Caption();
    SynchAll(s_, [this](const std::string& name) { SetCaption(name); });
    SetCaption(caption);
  };
  cmdNamedPhotos.OnClick = [this] { WritePhotoNames(s_); };
  cmdExtensions.OnClick = [this] { MarkTestLetters(s_); };
}

// Sets up the hover help. A control's text is looked up by its name, first among the utilities
// texts and then among the end-of-term ones; if neither has any, the help already showing stays.
// The shifted date, the support phone and the level word are read at the moment of the hover, so a
// change made while the window is open shows at once.
void frmUtilities::WireHelp() {
  const auto show = [this](const std::string& name) {
    std::string text = UtilitiesHelpText(name, !s_.core.AsOfDate.empty(), s_.install.supportPhone);
    if (text.empty()) text = EndOfTermHelpText(name, s_.core.LevelWord);
    if (!text.empty()) help.SetText(text);
  };
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame1, &cmdDocs, &cmdRestore, &cmdBackUp,
                                                            &cmdForceDownload, &cmdEndSemester, &cmdBumpPub,
                                                            &crystalBall, &Command12, &cmdUpdate, &cmdDR,
                                                            &Command8, &cmdArchives, &cmdSwapAdvis, &cmdSwapRoll,
                                                            &cmdFreshAll, &cmdZeroOut, &Command4, &cmdFlip}) {
    // The control's own name is the key to its text, so renaming a control means changing the help
    // texts with it.
    const std::string name = c->Name();
    c->OnMouseMove = [show, name](int, int, int, int) { show(name); };
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Command2, &cmdSetJ, &cmdExtensionLinking, &jLabel,
                                                            &eofLabel, &zzzLabel}) {
    const std::string name = c->Name();
    c->OnMouseMove = [show, name](int, int, int, int) { show(name); };
  }
  // Cleared directly, because show skips an empty text and would leave the previous control's help
  // standing.
  cmdSynchComments.OnMouseMove = [this](int, int, int, int) { help.SetText(""); };
  // Over the bare form the window's name serves as the key.
  OnMouseMove = [show](int, int, int, int) { show(kName); };
}

// Looks, decides, applies and then traces, in that order: the last trace records the situation and
// the button states that were really used. The labels are set before that, since a date shift may
// have been made before this window was opened.
void frmUtilities::WhenLoaded() {
  CentreOnScreen();
  if (!s_.core.AsOfDate.empty()) {
    Label7.SetCaption(kDateShiftOn);
    Label5.SetCaption(s_.core.AsOfDate);
  }
  TraceUtilitiesOpening(s_);
  const ui::Form* main = ExistingWindow(s_, kMainWindowName);
  // The main window need not exist; its caption then counts as empty.
  const UtilitiesSituation at = LookAround(s_, main ? main->Caption() : "", ScreenWidth());
  const UtilitiesButtons buttons = ButtonsFor(at);
  Apply(buttons);
  TraceUtilitiesLoad(s_, at, buttons);
}

// Carries the decided states over to the controls and decides nothing itself. Bump Publisher and
// Force Download lie on the same spot, so their two flags should not both be true. cmdBlindDelete
// and cmdChangeStartDate are left out because only HelpPictureUp reveals them.
void frmUtilities::Apply(const UtilitiesButtons& b) {
  cmdRefreshWorkingDirectory.SetVisible(b.refreshWorkingDirectory);
  cmdPseudoID.SetVisible(b.pseudoIds);
  cmdDDRSon.SetVisible(b.ddrsOn);
  cmdBumpPub.SetVisible(b.bumpPublisher);
  cmdForceDownload.SetVisible(b.forceDownload);
  ScreenNote.SetVisible(b.screenNote);
  for (ui::CommandButton* tool :
       {&cmdMergeRecord, &cmdFixGrades, &cmdExtensions, &cmdSynchAll, &cmdNamedPhotos, &cmdMergeAll})
    tool->SetVisible(b.developerTools);
  ClearLog.SetVisible(b.clearLog);
  // Greyed, not hidden, so the button column keeps its shape.
  for (ui::CommandButton* tool : {&cmdBackUp, &cmdRestore, &cmdDR, &cmdEndSemester}) tool->SetEnabled(b.dataToolsEnabled);
  Command12.SetEnabled(b.siteEditorEnabled);
}

// Opens the panel first and counts afterwards, so the repair tools are within reach even when the
// file cannot be read. The two support tools hidden here have to be revealed again through the
// help picture.
void frmUtilities::ShowRepairPanel() {
  StampLastActivity(s_);
  frameDR.SetVisible(true);
  frameSemester.SetVisible(false);
  cmdBlindDelete.SetVisible(false);
  cmdChangeStartDate.SetVisible(false);
  // The captions change only after the whole count has succeeded; a file error leaves the earlier
  // figures in place instead of a mixture of old and new.
  try {
    const RepairCounts counts = CountRepairs(s_);
    jLabel.SetCaption(std::to_string(counts.j));
    eofLabel.SetCaption(counts.possibleRecords);
    zzzLabel.SetCaption(std::to_string(counts.endMarkers));
  } catch (const FileError& e) {
    Tell(s_, e.what(), ui::MsgIcon::Exclamation, "Dr. KVT");
  }
  // Runs after a failed count as well, since the error above has been dealt with by the message.
  RecountFlagFile(s_);
}

// The counterpart of ShowRepairPanel: the two frames share one place, so each must hide the other,
// and both withdraw the same two support tools.
void frmUtilities::ShowSemesterPanel() {
  StampLastActivity(s_);
  frameSemester.SetVisible(true);
  frameDR.SetVisible(false);
  cmdBlindDelete.SetVisible(false);
  cmdChangeStartDate.SetVisible(false);
}

// Any mouse release on the picture forgets the shown student, whatever keys are held; the tools
// appear only if the modifiers pass the test that follows. Opening either panel hides two of them
// again, while cmdFixGrades stays.
void frmUtilities::HelpPictureUp(int shift) {
  ForgetShownStudent(s_);
  if (!RevealsSupportTools(shift)) return;
  for (ui::CommandButton* tool : {&cmdFixGrades, &cmdBlindDelete, &cmdChangeStartDate}) tool->SetVisible(true);
}

// Only a right code opens the window; every other outcome of the check ends here without a further
// message.
void frmUtilities::FreshStartsAsked() {
  const CodeCheck code = AskVerificationCode(
      s_, "This can not easily be undone, if you are REALLY sure you want to do this, enter your verification code:",
      "FRESH START");
  if (code == CodeCheck::Right) ShowFreshStarts(s_);
}

// Hides the window instead of unloading it, so its controls and their states are still there when
// it comes back.
void frmUtilities::ZeroOutAsked() {
  Hide();
  ZeroOutStudentRecords(s_);
  Show();
}

// Keeps the timers paused for the whole run, so that they do not fire while the grade levels are
// being changed, and lets the work report its progress in the title bar.
void frmUtilities::BumpUp() {
  TimersPaused paused(s_);
  try {
    BumpUpGradeLevels(s_, [this](const std::string& name) { SetCaption(name); });
  } catch (const ProgramEnded&) {
    // The guard would otherwise start the timers again on the way out, in a program that is
    // already ending. The exception goes on so that the callers end too.
    paused.Dismiss();
    throw;
  }
  // The progress names have overwritten the title, so the fixed caption is written back.
  SetCaption(kUtilitiesCaption);
}

// Runs the sharing set-up with this window out of sight. Normally the sharing path is set first
// and the working directory window follows; holding both Shift and Alt skips the first step.
void frmUtilities::SharingSetup(int shift) {
  StampLastActivity(s_);
  frameSemester.SetVisible(false);
  Hide();
  {
    // The timers run again however the set-up ends.
    const TimersPaused paused(s_);
    // Each key is tested by its own mask, so Shift alone or Alt alone still gives false and the
    // path step runs. Further modifier bits make no difference.
    const bool bothHeld = (shift & ui::kShiftMask) && (shift & ui::kAltMask);
    if (!bothHeld) RunStep(s_, s_.ports.sharing.setSharingPath);
    OpenWindow(s_, s_.ports.startup.showWorkingDirectoryFixed);
  }
  // Stands outside the block on purpose: the guard has let the timers go before the window
  // returns.
  Show();
}

// Asks first; a refusal leaves at once, without stamping any activity or showing the notice.
void frmUtilities::OpenGuide() {
  const std::string question =
      "KVT would like to launch your browser and go on to the internet to view the guide.\r\n\r\n"
      "Would you like to do this now?";
  if (!AskYes(s_, question, "View KVT Guide")) return;
  StampLastActivity(s_);
  Frame4.SetVisible(true);
  // The notice has to be painted before the browser is called, or it could come and go unseen.
  RunStep(s_, s_.ports.startup.repaintPause);
  OpenOnlineGuide(s_);
  Frame4.SetVisible(false);
}

// Handles the two outcomes that change the labels. Any other result of the shift leaves both as
// they are.
void frmUtilities::CrystalBallClicked() {
  const DateShift shift = ShiftDataDate(s_);
  if (shift == DateShift::Cancelled) Label7.SetCaption(kDateShiftOff);
  if (shift == DateShift::Set) {
    Label7.SetCaption(kDateShiftOn);
    Label5.SetCaption(s_.core.AsOfDate);
  }
}

// No window may be handed back, in which case nothing is shown.
void ShowUtilities(ProgramState& s) {
  auto* window = WindowToOpen<frmUtilities>(s);
  if (window) window->Show();
}

// Goes through the button's own handler, so the timer pause and the progress captions work just as
// they do for a user's click. If no window is handed back, no bump takes place.
void PressBumpUp(ProgramState& s) {
  auto* window = WindowToOpen<frmUtilities>(s);
  if (!window) return;
  window->cmdBumpUp.SetCaption("Happy New Year");
  window->cmdBumpUp.Press();
}

}  // namespace kvt
