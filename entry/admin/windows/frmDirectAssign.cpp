/*
 * Shows and runs the window in which a user gives the student on the record screen a direct
 * assignment, a fresh start, a forced level, a level lock or Bravo points. ShowDirectAssign loads
 * the window and Prepare fills it from the student, the site tables and the marker files; after
 * that the handlers set up in Wire drive everything. Assign gathers the boxes into an
 * AssignmentWork and hands it to GiveDirectAssignment, while the level buttons call the functions
 * of LevelActions. Some state lives in controls: the caption of cmdForce holds the chosen degree,
 * that of cmdQXlock the direction of the lock, and two hidden check boxes serve as flags. The
 * timers stand still from Prepare until the window unloads.
 */
#include "entry/admin/windows/frmDirectAssign.h"

#include <memory>

#include "core/lookup/NameForms.h"
#include "core/calendar/DayCode.h"
#include "core/lookup/StaffLookup.h"
#include "core/records/DataLog.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharedFolder.h"
#include "data/SiteTables.h"
#include "core/settings/TestBench.h"
#include "entry/admin/AdminFiles.h"
#include "entry/admin/DirectAssignment.h"
#include "entry/admin/LevelActions.h"
#include "entry/staff/StaffChoice.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Black and red also tell the state of the two default boxes: black for checked, red for
// unchecked.
constexpr Color kAssignBlack = ui::Rgb(0, 0, 0);
constexpr Color kAssignRed = ui::Rgb(255, 0, 0);
constexpr Color kAssignWhite = ui::Rgb(255, 255, 255);
constexpr Color kAssignYellow = ui::Rgb(255, 255, 0);
constexpr Color kPolicyEditColour = ui::Rgb(128, 255, 255);
constexpr const char* kAssignTitle = "Direct Administrative Assignment";
// Stands in the policy box when ReadPolicy finds nothing; chkIncludePolicy is disabled at the same
// time, so this text does not go into an entry's note.
constexpr const char* kNoPolicyText =
    "No policy discription exists for this item. Double-click the infraction on the right to add a policy.";
constexpr const char* kAssignBadDate = "Please correct the date before attempting to give a FRESH START";
constexpr const char* kAssignStaffWarning = "Please highlight an item in the staff list box or enter a staff code.";
// Exactly 22 characters with the closing blank. Assign cuts the phone box's caption at 22 to get
// the file name for a message title, so a new wording here needs a new number there.
constexpr const char* kAssignPhoneCaption = "Export to Phone List: ";
constexpr const char* kAssignPhoneSuffix = ".export.text";

// The five closing lines of the default questions, as each pair shares them.
constexpr const char* kAlwaysCheckedTail =
    "If you would like to find this box checked every time you open the\r"
    "Direct Administrative Assignment window, click 'Yes.' If you would like to find\r"
    "this box unchecked the next time you open this window, click 'No.'\r \r"
    "Would you like to always find this option checked?";
constexpr const char* kNextTimeTail =
    "If you would like this to find this box checked the next time you open the\r"
    "Administrative Assignement window, click 'Yes' if you would like to find\r"
    "this box unchecked each time you open this window, click 'No.'\r \r"
    "Would you like to always find this option checked?";

// The argument is the state of the box after the click, so checking and unchecking each get their
// own question. With daysInWindow 30 the checked text reads "next 30 days."
std::string StepUpQuestion(bool checked, long daysInWindow) {
  if (checked) {
    return "This feature will increment the student's consequence status one step\r"
           "which will affect results of any infractions received in the\r"
           "next " + std::to_string(daysInWindow) + " days.\r \r" + kAlwaysCheckedTail;
  }
  return std::string("You have chosen to disable the feature that would step a student up one stage on the consequence  \r"
                     "ladder for receiving this direct assignment. \r \r") + kNextTimeTail;
}

std::string ConfirmationQuestion(bool checked) {
  if (checked) {
    return std::string("This feature will direct the 'Print Task Manager' to print a reminder slip\r"
                       "confirming that this student has been given a direct assignment. This will\r"
                       "be sorted and printed with the regular detention slips.\r \r") + kAlwaysCheckedTail;
  }
  return std::string("You have chosen to NOT print a reminder slip confirming that this student has \r"
                     "been given a direct assignment. \r \r") + kNextTimeTail;
}

// Writes nothing unless a file named "testBench" exists. The name added comes from the record
// buffer, so the student must already be in it.
void LogAssignTestBench(ProgramState& s, const std::string& text) {
  if (s.fs.FileExists("testBench")) WriteDataLog(s, text + s.core.CurrentRecord.Name());
}

}  // namespace

// Design comes before Wire so that the texts and values it sets meet no handlers yet.
frmDirectAssign::frmDirectAssign(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Design();
  Wire();
}

// Positions inside a frame count from that frame's corner. Assign, DegreeChosen, Force and Lock
// read some of the captions set here back as data, so those captions cannot be reworded freely.
void frmDirectAssign::Design() {
  SetCaption(kAssignTitle);
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 11640, 7320);
  TextName.Move(120, 120, 4800, 315);
  TextName.SetLocked(true);
  Frame1.Move(120, 540, 4800, 2940);
  Frame1.SetCaption("Highlight the Infraction Here");
  ListInfraction.SetSorted(true);
  ListInfraction.Move(120, 240, 4560, 2340);
  Label1.Move(120, 2610, 4560, 255);
  Label1.SetCaption("Double Click an Item Above to Edit its Policy Comment");
  TextInfraction.Move(120, 3540, 4800, 315);
  TextInfraction.SetLocked(true);
  frmPolicy.Move(120, 3960, 4800, 1980);
  frmPolicy.SetCaption("Policy:");
  PolicyText.Move(120, 240, 4560, 1140);
  PolicyText.SetMultiLine(true);
  PolicyText.SetScrollBars(2);
  PolicyText.SetLocked(true);
  chkIncludePolicy.Move(120, 1500, 2640, 315);
  chkIncludePolicy.SetCaption("Include Policy as Comment");
  SaveBorder.Move(3000, 1440, 1680, 435);
  SaveBorder.SetBorderColor(kAssignRed);
  SaveBorder.SetBorderWidth(2);
  SaveBorder.SetVisible(false);
  cmdSavePolicy.Move(3060, 1470, 1560, 375);
  cmdSavePolicy.SetCaption("Save Policy");
  cmdSavePolicy.SetVisible(false);

  Frame2.Move(5040, 120, 3000, 2175);
  Frame2.SetCaption("Highlight the Consequence Here:");
  ListCons.Move(120, 240, 2760, 1815);
  TextCons.Move(5040, 2400, 3000, 315);
  TextCons.SetLocked(true);
  Frame4.Move(5040, 4200, 3000, 1560);
  Frame4.SetCaption("Hold to:");
  // The index is the degree less one: optQX(0) stands for degree 1 and optQX(3) for degree 4.
  for (int i = 0; i < 4; ++i) optQX.Add(i).Move(120, 240 + 315 * i, 2760, 285);

  Frame3.Move(8160, 120, 3240, 2640);
  Frame3.SetCaption("Assigned by:");
  ListStaff.Move(120, 240, 3000, 1860);
  TextStaff.Move(120, 2160, 3000, 315);
  TextStaff.SetText(kEnterStaffCode);
  Label2.Move(8160, 2880, 1320, 255);
  Label2.SetCaption("Use this date:");
  TextDate.Move(9540, 2850, 1860, 315);

  cmdFresh.Move(8160, 3300, 1560, 375);
  cmdFresh.SetCaption("Fresh Start");
  cmdForce.Move(9840, 3300, 1560, 375);
  // The digit must stay at index 12 and be the last of the 13 characters: DegreeChosen overwrites
  // it there, Assign reads it there and Force takes the last character.
  cmdForce.SetCaption("Force to QX 4");
  cmdQXlock.Move(8160, 3780, 1560, 375);
  // Must not contain "un" in any case, because Lock takes a caption with "un" as the order to
  // unlock.
  cmdQXlock.SetCaption("Lock on QX 4");
  Command4.Move(9840, 3780, 1560, 375);
  Command4.SetCaption("Set Restart Marker");
  BravoFrame.Move(8160, 4260, 3240, 1500);
  BravoFrame.SetCaption("Add Bravo Points");
  // Two columns, filled row by row: button 5 goes to left 120 + 1560 = 1680 and top 240 + 285 * 2
  // = 810. The index is also the number of points.
  for (int i = 0; i < 6; ++i) {
    ui::OptionButton& b = Bravo.Add(i);
    b.Move(120 + 1560 * (i % 2), 240 + 285 * (i / 2), 1440, 255);
    b.SetCaption(i == 1 ? "1 point" : std::to_string(i) + " points");
  }
  Command3.Move(120, 1110, 3000, 300);
  Command3.SetCaption("About Bravo Points");

  chkStepUp.Move(120, 6060, 4800, 285);
  chkStepUp.SetCaption("Also step up consequence ladder one stage.");
  // Lies on the same spot as chkStepUp; Prepare shows one of the two.
  chkPhoneExport.Move(120, 6060, 4800, 285);
  chkPhoneExport.SetVisible(false);
  chkPrintConfirmation.Move(120, 6390, 4800, 285);
  chkPrintConfirmation.SetCaption("Print confirmation notice with infraction slips");
  warning.Move(5040, 5880, 3000, 600);
  warning.SetBackColor(kAssignYellow);
  warning.SetForeColor(kAssignRed);
  warning.SetWordWrap(true);
  warning.SetVisible(false);
  Command1.Move(8160, 6000, 1560, 495);
  Command1.SetCaption("OK");
  Command2.Move(9840, 6000, 1560, 495);
  Command2.SetCaption("Cancel");
  Command2.SetCancel(true);
  // A flag rather than a choice for the user: while it is checked, Assign writes the assignment
  // but leaves the window open.
  chkHoldWindow.SetVisible(false);
  // Also a flag: while it is checked, values are being set by Prepare and not by the user.
  chkNotNow.Move(-2000, 0, 1000, 255);
  chkNotNow.SetVisible(false);
}

void frmDirectAssign::Wire() {
  Command1.OnClick = [this] { Assign(); };
  Command2.OnClick = [this] { CloseWindow(); };
  Command3.OnClick = [this] { Tell(s_, "Bravo Points can be optionally subtracted from a student's total demerits."); };
  Command4.OnClick = [this] {
    OpenWindow(s_, s_.ports.maintenance.showRestartMarker, "Set Restart Marker for " + Student());
  };
  ListInfraction.OnClick = [this] { ItemChosen(); };
  ListInfraction.OnDblClick = [this] { EditPolicy(); };
  ListCons.OnClick = [this] { ConsequenceChosen(); };
  ListStaff.OnClick = [this] {
    if (ListStaff.ListIndex() >= 0) TextStaff.SetText(ListStaff.List(ListStaff.ListIndex()));
  };
  TextStaff.OnGotFocus = [this] {
    // The prompt is no code: typing starts on an empty box.
    if (TextStaff.Text() == kEnterStaffCode) TextStaff.SetText("");
  };
  TextStaff.OnChange = [this] { StaffTyped(); };
  // The lock tells typing from loading. ItemChosen and EditPolicy change the text while the box is
  // locked, so the save button appears for the user's own edits alone.
  PolicyText.OnChange = [this] {
    if (PolicyText.Locked()) return;
    cmdSavePolicy.SetVisible(true);
    SaveBorder.SetVisible(true);
  };
  cmdSavePolicy.OnClick = [this] { SavePolicyText(); };
  chkStepUp.OnClick = [this] { DefaultBoxClicked(chkStepUp); };
  chkPrintConfirmation.OnClick = [this] { DefaultBoxClicked(chkPrintConfirmation); };
  for (int i = 0; i < 4; ++i) optQX(i).OnClick = [this, i] { DegreeChosen(i); };
  for (int i = 0; i < 6; ++i) Bravo(i).OnClick = [this, i] { BravoChosen(i); };
  cmdFresh.OnClick = [this] { FreshStart(); };
  cmdForce.OnClick = [this] { Force(); };
  cmdQXlock.OnClick = [this] { Lock(); };
  // Moving the mouse over the lists or the degree frame counts as activity, even without a click.
  const auto stamp = [this](int, int, int, int) { StampLastActivity(s_); };
  ListInfraction.OnMouseMove = stamp;
  ListCons.OnMouseMove = stamp;
  ListStaff.OnMouseMove = stamp;
  Frame4.OnMouseMove = stamp;
  // Undoes the StopTimers of Prepare. It hangs on the unload and not on a button, so OK, Cancel
  // and the level actions all pass through it.
  OnUnload = [this](int&) {
    // The web pages are refreshed once the timers run again.
    s_.core.WebTimerWasOn = true;
    StartNetworking(s_);
  };
}

// Reads the copy kept by Prepare, not the record buffer, so the name in captions and questions
// stays the same while the buffer is read again.
std::string frmDirectAssign::Student() const { return RTrim(SwappedNameOrder(student_.record.Name())); }

// Puts the student into the record buffer first, since the lock caption below and the later writes
// work from the buffer.
void frmDirectAssign::Prepare(const StudentOnFile& student) {
  CoreState& c = s_.core;
  student_ = student;
  FillRecordBuffer(s_, student);
  StopTimers(s_);
  // Until this is cleared at the end, DefaultBoxClicked colours its box but asks no question, and
  // DegreeChosen leaves the Bravo frame in view.
  chkNotNow.SetValue(ui::kChecked);
  // With the phone list on, the step-up box is hidden, and Assign then takes no step-up whatever
  // value the box holds. The caption names no consequence until ConsequenceChosen fills it in.
  if (PhoneListExportOn(s_)) {
    chkStepUp.SetVisible(false);
    chkPhoneExport.SetVisible(true);
    chkPhoneExport.SetCaption(std::string(kAssignPhoneCaption) + kAssignPhoneSuffix);
  }
  // The default is the mere existence of the marker file; DefaultBoxClicked has it set or cleared
  // by the user's answer.
  const bool stepUp = s_.fs.FileExists(kStepUpMarker);
  chkStepUp.SetValue(stepUp ? ui::kChecked : ui::kUnchecked);
  chkStepUp.SetForeColor(stepUp ? kAssignBlack : kAssignRed);
  // The last character of the folder path is dropped for the existence test.
  policyShown_ = s_.fs.FolderExists(PolicyFolder(s_).substr(0, PolicyFolder(s_).size() - 1));
  frmPolicy.SetVisible(policyShown_);
  // Without a policy frame the consequence list takes the free height: the frame grows by 1440 to
  // end at 120 + 3615 = 3735, and the text box moves down by the same 1440 to 3840, still clear of
  // Frame4 at 4200.
  Frame2.SetHeight(policyShown_ ? 2175 : 3615);
  ListCons.SetHeight(policyShown_ ? 1815 : 3180);
  TextCons.SetTop(policyShown_ ? 2400 : 3840);
  const std::string confirmations = ConfirmationsFolder(s_);
  const bool confirm = s_.fs.FileExists(confirmations + kConfirmSettingMarker);
  chkPrintConfirmation.SetValue(confirm ? ui::kChecked : ui::kUnchecked);
  chkPrintConfirmation.SetForeColor(confirm ? kAssignBlack : kAssignRed);

  CentreOnScreen();
  SetCaption(Student() + " - " + kAssignTitle);
  ListCons.Clear();
  // Table rows 1 to 16 become list rows 0 to 15, and Assign uses the list row as an index into
  // kConsequenceCodes. Blank rows must therefore stay in, and the list must not be sorted.
  for (std::size_t row = 1; row <= 16; ++row) ListCons.AddItem(c.site.ConsequenceTable[row][0]);
  ListInfraction.Clear();
  // This list is sorted, so a row's place says nothing about its item; ItemCodeOfRow works from
  // the number in the row's text.
  for (const std::string& row : DirectItemRows(c.site)) ListInfraction.AddItem(row);
  TextName.SetText(Student());
  ListStaff.Clear();
  for (const std::string& code : StaffCodeChoices(c.StaffTable)) {
    // The part from the star on is left out, then the trailing blanks: "AB *x" is listed as "AB".
    // StaffTyped compares typed codes with this shortened text.
    const std::size_t star = code.find('*');
    ListStaff.AddItem(RTrim(star == std::string::npos ? code : code.substr(0, star)));
  }
  const std::vector<std::string> degrees = DegreeCaptions(s_);
  for (int i = 0; i < 4; ++i) optQX(i).SetCaption(degrees[static_cast<std::size_t>(i)]);
  // Degree 4 is the starting choice and agrees with the digit in the first caption of cmdForce.
  optQX(3).SetValue(true);
  if (c.dt.empty()) TODAY(s_);
  TextDate.SetText(c.dt);
  // A "+" in the flag register means the level is locked. The caption set here decides which way
  // Lock will go.
  if (Contains(c.CurrentRecord.FlagRegister(), "+")) cmdQXlock.SetCaption("Unlock QX4");
  chkNotNow.SetValue(ui::kUnchecked);
}

// The text stays in view until the next OK, where Assign hides it before checking again.
void frmDirectAssign::ShowWarning(const std::string& text) {
  warning.SetCaption(text);
  warning.SetVisible(true);
  host().Beep();
}

// Turns the staff box into a staff key. It shows its own warning before returning nothing, so
// callers simply stop.
std::optional<std::string> frmDirectAssign::StaffKeyOfBox() {
  const std::string typed = TextStaff.Text();
  if (typed == kEnterStaffCode || Trim(typed).empty()) {
    ShowWarning(kAssignStaffWarning);
    return std::nullopt;
  }
  // Just the first four characters count as the code, trimmed: "AB  x" gives "AB". StaffLookup
  // then works on this variable in place.
  std::string key = Trim(typed.substr(0, 4));
  StaffLookup(s_, key, kStaffCodeToKey);
  // A code left unknown (the dialog cancelled) names no staff member.
  if (!StaffCodeOfKey(s_.core.StaffTable, key)) {
    ShowWarning(kAssignStaffWarning);
    return std::nullopt;
  }
  return key;
}

// Runs in three stages: check and collect, write through GiveDirectAssignment, then publish and
// reopen the record screen. Each return before the write leaves the student untouched and the
// window open for correction.
void frmDirectAssign::Assign() {
  CoreState& c = s_.core;
  LogAssignTestBench(s_, "TestBench:AdminAssgnClose Clicked - ");
  StampLastActivity(s_);
  warning.SetVisible(false);
  const int consRow = ListCons.ListIndex();
  AssignmentChoice choice{ListInfraction.ListIndex() >= 0 ? ListInfraction.Text() : "", consRow,
                          consRow >= 0 ? ListCons.List(consRow) : "", TextStaff.Text(), TextDate.Text()};
  if (const std::optional<std::string> w = AssignmentWarning(s_, choice)) {
    ShowWarning(*w);
    return;
  }
  AssignmentWork work;
  work.item = ItemCodeOfRow(choice.itemRow).value_or('?');
  // Needs a row from 0 to 15. With nothing highlighted consRow is -1, which the cast would make a
  // huge index, so the warning check has to come first.
  work.consequence = kConsequenceCodes[static_cast<std::size_t>(consRow)];
  const std::string force = cmdForce.Caption();
  // The degree is read from the button's caption, where DegreeChosen keeps it: "Force to QX 2"
  // gives '2'. A shorter caption falls back to '4'.
  work.degree = force.size() >= 13 ? force[12] : '4';
  // AssignmentWarning has refused a box that holds no date.
  const std::optional<std::string> shortDate = ShortDateText(s_, TextDate.Text());
  if (!shortDate) return;
  work.dayCode = DateCode(s_, *shortDate);
  // Comes after the other checks because the lookup may open a dialog, and still before anything
  // is written.
  const std::optional<std::string> key = StaffKeyOfBox();
  if (!key) return;
  work.staffKey = *key;
  // Visibility is tested too, since Prepare gives the box its default value even when the phone
  // box has taken its place.
  work.stepUp = chkStepUp.Visible() && chkStepUp.Value() == ui::kChecked;
  if (PhoneListExportOn(s_) && chkPhoneExport.Value() == ui::kChecked) work.phoneList = choice.consequenceTitle;
  // The enabled test keeps the "no policy" text out of the note, because ItemChosen disables the
  // box for an item without a policy.
  if (frmPolicy.Visible() && chkIncludePolicy.Enabled() && chkIncludePolicy.Value() == ui::kChecked)
    work.policyNote = PolicyText.Text();
  work.confirmation = chkPrintConfirmation.Value() == ui::kChecked;
  work.staffCode = Trim(TextStaff.Text().substr(0, 4));
  work.consequenceTitle = choice.consequenceTitle;
  work.dateText = TextDate.Text();
  // ItemChosen left the blank after the number in the box: " Fighting" becomes "Fighting" here.
  work.itemText = Trim(TextInfraction.Text());

  AssignmentResult done;
  try {
    done = GiveDirectAssignment(s_, work);
  } catch (const FileError& e) {
    Tell(s_, "The assignment was not completed. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, kAssignTitle);
    return;
  }
  if (done.end == AssignmentEnd::PhoneListNameRefused) {
    // The message title is the file name alone, the caption after its 22 leading characters.
    Tell(s_, PhoneListNameMessage(), ui::MsgIcon::Exclamation,
         chkPhoneExport.Caption().size() > 22 ? chkPhoneExport.Caption().substr(22) : "");
    return;
  }
  if (done.end == AssignmentEnd::HistoryFull) return;  // the history's own message was shown
  // Set by LevelActionStart: the assignment is written, but publishing, reopening and closing are
  // left out so that the level action can go on in this window.
  if (chkHoldWindow.Value() == ui::kChecked) return;
  RunStep(s_, s_.ports.sharing.publishNow);
  if (!c.sharing.WebPath.empty()) RunStep(s_, s_.ports.sharing.publishWeb);
  // The record is read again before the screen opens, so the row HistoryRowOf finds below belongs
  // to the record as it is now on file.
  if (c.CurrentRecordNo != 0) ReadCurrentRecord(s_, c.CurrentRecordNo);
  OpenWindow(s_, s_.ports.recordScreen.video, ShownStudent(s_));
  // Follows the opening of the record screen, as the note belongs to a row of the history shown
  // there.
  if (done.note) RunStep(s_, s_.ports.recordScreen.showEntryNote, HistoryRowOf(c.CurrentRecord, done.entry));
  CloseWindow();
}

// Shows the item's text and policy and ends any policy edit under way; text not saved by then is
// replaced.
void frmDirectAssign::ItemChosen() {
  BravoFrame.SetVisible(false);
  if (ListInfraction.ListIndex() < 0) return;
  const std::string row = ListInfraction.Text();
  // Drops the two-digit number: "05 Fighting" leaves " Fighting". A filled box is also the sign
  // for LevelActionStart that an assignment is waiting.
  TextInfraction.SetText(row.size() > 2 ? row.substr(2) : "");
  try {
    MakePolicyFolder(s_);
  } catch (const FileError&) {
    // Without the folder the item simply has no policy.
  }
  const std::optional<std::string> policy = ReadPolicy(s_, row);
  // Locked before the text changes; otherwise PolicyText.OnChange would take the loaded policy for
  // an edit and show the save button.
  PolicyText.SetLocked(true);
  PolicyText.SetText(policy ? *policy : kNoPolicyText);
  chkIncludePolicy.SetEnabled(policy.has_value());
  cmdSavePolicy.SetVisible(false);
  SaveBorder.SetVisible(false);
  PolicyText.SetBackColor(kAssignWhite);
  PolicyText.SetForeColor(kAssignBlack);
}

// Opens the policy of the highlighted item for typing. An existing policy stays in the box as the
// starting text.
void frmDirectAssign::EditPolicy() {
  if (ListInfraction.ListIndex() < 0) return;
  // Where Prepare hid the policy frame, the consequence list shrinks back to its smaller size
  // first, with the same measures as there.
  if (!policyShown_) {
    policyShown_ = true;
    frmPolicy.SetVisible(true);
    Frame2.SetHeight(2175);
    ListCons.SetHeight(1815);
    TextCons.SetTop(2400);
  }
  const bool has = ReadPolicy(s_, ListInfraction.Text()).has_value();
  PolicyText.SetBackColor(kPolicyEditColour);
  // The "no policy" text is cleared while the box is still locked, so the clearing does not count
  // as an edit.
  if (!has) PolicyText.SetText("");
  PolicyText.SetLocked(false);
  cmdSavePolicy.SetVisible(false);
  SaveBorder.SetVisible(false);
  PolicyText.SetFocus();
}

// After a failed save the box stays unlocked and the button visible, so the typed text is kept and
// can be saved again. After a good one the box is locked and the policy may be included in an
// assignment.
void frmDirectAssign::SavePolicyText() {
  if (ListInfraction.ListIndex() < 0) return;
  try {
    SavePolicy(s_, ListInfraction.Text(), PolicyText.Text());
  } catch (const FileError& e) {
    Tell(s_, "The policy was not saved. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, "Save Policy");
    return;
  }
  PolicyText.SetLocked(true);
  cmdSavePolicy.SetVisible(false);
  SaveBorder.SetVisible(false);
  PolicyText.SetForeColor(kAssignBlack);
  PolicyText.SetBackColor(kAssignWhite);
  chkIncludePolicy.SetEnabled(true);
}

// Copies the consequence to its text box and, with the phone list on, into the export caption:
// "Late" gives "Export to Phone List: Late.export.text".
void frmDirectAssign::ConsequenceChosen() {
  BravoFrame.SetVisible(false);
  if (ListCons.ListIndex() < 0) return;
  TextCons.SetText(ListCons.Text());
  if (PhoneListExportOn(s_)) chkPhoneExport.SetCaption(kAssignPhoneCaption + ListCons.Text() + kAssignPhoneSuffix);
}

// Stores the degree in the caption of cmdForce, from which both Assign and Force read it. Index 1
// writes '1' + 1 = '2' and gives "Force to QX 2".
void frmDirectAssign::DegreeChosen(int index) {
  if (chkNotNow.Value() != ui::kChecked) BravoFrame.SetVisible(false);
  std::string caption = cmdForce.Caption();
  if (caption.size() >= 13) caption[12] = static_cast<char>('1' + index);
  cmdForce.SetCaption(caption);
}

// Runs on each change of the box, from typing, from a click in the list or from its own
// correction. The prompt text passes unchecked.
void frmDirectAssign::StaffTyped() {
  std::string text = TextStaff.Text();
  if (text == kEnterStaffCode) return;
  std::string checked = text;
  CheckStaffCode(checked);
  // CheckStaffCode answers "!!!!" for text it refuses; then the last character is taken off again.
  // The test for empty text keeps size() - 1 from wrapping round.
  if (checked == "!!!!" && !text.empty()) {
    host().Beep();
    TextStaff.SetText(text.substr(0, text.size() - 1));
    TextStaff.SetSelStart(static_cast<int>(TextStaff.Text().size()));
    return;
  }
  for (int i = 0; i < ListStaff.ListCount(); ++i) {
    if (ListStaff.List(i) == checked) {
      // Selecting a row may set the text box, whose change leads back here; skipping a row that is
      // already selected ends that circle.
      if (ListStaff.ListIndex() != i) ListStaff.SetListIndex(i);
      return;
    }
  }
}

// The box itself governs this assignment, the answer the next opening. Unchecking the box and
// answering Yes leaves it unchecked now but checked when the window opens again.
void frmDirectAssign::DefaultBoxClicked(ui::CheckBox& box) {
  const bool on = box.Value() == ui::kChecked;
  box.SetForeColor(on ? kAssignBlack : kAssignRed);
  if (chkNotNow.Value() == ui::kChecked) return;
  // Told apart by address, so a box other than chkStepUp is handled as the confirmation box.
  const bool stepUp = &box == &chkStepUp;
  const std::string question =
      stepUp ? StepUpQuestion(on, s_.core.site.DaysInWindow) : ConfirmationQuestion(on);
  const bool yes = AskYes(s_, question, stepUp ? "Step Up Consequence Status" : "Confirm Administrative Assignments");
  const std::string marker = stepUp ? std::string(kStepUpMarker) : ConfirmationsFolder(s_) + kConfirmSettingMarker;
  try {
    SetDefaultMarker(s_, marker, yes);
  } catch (const FileError& e) {
    Tell(s_, "The default was not kept. " + FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, kAssignTitle);
  }
}

// Common start of a fresh start and a forced level; it returns the day code, or nothing after
// telling the user that the date is bad.
std::optional<std::string> frmDirectAssign::LevelActionStart() {
  // A chosen item is given first by pressing OK, with the hold flag set around the press so that
  // Assign does not close the window. The level entry then goes in after the assignment's entry
  // and stands above it in the history.
  if (!TextInfraction.Text().empty()) {
    chkHoldWindow.SetValue(ui::kChecked);
    Command1.Press();
    chkHoldWindow.SetValue(ui::kUnchecked);
  }
  BravoFrame.SetVisible(false);
  const std::optional<std::string> shortDate = ShortDateText(s_, TextDate.Text());
  if (!shortDate) {
    Tell(s_, kAssignBadDate);
    return std::nullopt;
  }
  return DateCode(s_, *shortDate);
}

// ShownStudent is asked anew, so the record screen opens with the record as reread after the
// change and not with the copy from Prepare.
void frmDirectAssign::ShowStudentAgain() {
  OpenWindow(s_, s_.ports.recordScreen.video, ShownStudent(s_));
  CloseWindow();
}

void frmDirectAssign::FreshStart() {
  const std::optional<std::string> day = LevelActionStart();
  if (!day) return;
  if (!AskYes(s_, "Give " + Student() + " a Fresh Start effective " + TextDate.Text() + "?",
              "FRESH START - " + Student()))
    return;
  try {
    // False means the history could not grow and nothing was written; the window then stays open.
    if (!GiveFreshStart(s_, *day)) return;
  } catch (const FileError& e) {
    Tell(s_, "The fresh start was not given. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, kAssignTitle);
    return;
  }
  ShowStudentAgain();
}

void frmDirectAssign::Force() {
  const std::optional<std::string> day = LevelActionStart();
  if (!day) return;
  const std::string caption = cmdForce.Caption();
  // The last character of the caption is the level: "Force to QX 3" forces level 3.
  const char n = caption.empty() ? '4' : caption.back();
  const std::string& word = s_.core.LevelWord;
  if (!AskYes(s_, "Force " + Student() + " onto " + word + " " + n + " as of " + TextDate.Text() + "?",
              "FORCE " + AsciiUpper(word) + " " + n + " - " + Student()))
    return;
  try {
    if (!ForceLevel(s_, n, *day)) return;
  } catch (const FileError& e) {
    Tell(s_, "The level was not forced. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, kAssignTitle);
    return;
  }
  ShowStudentAgain();
}

// Unlike the other level actions it needs no date, asks no question and does not first give a
// waiting assignment.
void frmDirectAssign::Lock() {
  BravoFrame.SetVisible(false);
  const bool unlock = Contains(AsciiLower(cmdQXlock.Caption()), "un");
  try {
    ToggleLevelLock(s_, unlock);
  } catch (const FileError& e) {
    Tell(s_, "The lock was not changed. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, kAssignTitle);
    return;
  }
  cmdQXlock.SetCaption(unlock ? "Lock on QX4" : "Unlock QX4");
  // Unloading leaves the form object in place, as ShowDirectAssign also relies on, so s_ can still
  // be used in the next call.
  CloseWindow();
  OpenWindow(s_, s_.ports.recordScreen.video, ShownStudent(s_));
}

// Button 0 is the resting position. Each way out without an award goes back to it, so the same
// number can be clicked again; the early return keeps that reset from starting an award.
void frmDirectAssign::BravoChosen(int index) {
  if (index == 0) return;
  const auto reset = [this] { Bravo(0).SetValue(true); };
  const std::optional<std::string> shortDate = ShortDateText(s_, TextDate.Text());
  if (!shortDate) {
    Tell(s_, kAssignBadDate);
    reset();
    return;
  }
  const std::string day = DateCode(s_, *shortDate);
  // An empty box is caught before the question, while the lookup, which may open a dialog, waits
  // until the user has said yes.
  if (TextStaff.Text() == kEnterStaffCode || Trim(TextStaff.Text()).empty()) {
    ShowWarning(kAssignStaffWarning);
    reset();
    return;
  }
  // The entry holds a single digit, which the indexes 1 to 5 always give: 3 becomes '3'.
  const char p = static_cast<char>('0' + index);
  if (!AskYes(s_, std::string("Award ") + p + " points to " + TextName.Text() + " from " + TextStaff.Text() + "?",
              "Bravo Points")) {
    reset();
    return;
  }
  const std::optional<std::string> key = StaffKeyOfBox();
  if (!key) {
    reset();
    return;
  }
  try {
    if (!GiveBravoPoints(s_, *key, p, day)) {
      reset();
      return;
    }
  } catch (const FileError& e) {
    Tell(s_, "The points were not given. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical, kAssignTitle);
    reset();
    return;
  }
  ShowStudentAgain();
}

// Unload runs OnUnload first, so networking is started again before the exit is logged.
void frmDirectAssign::CloseWindow() {
  Unload();
  LogTestBenchExit(s_, "AdminAssgn");
}

// Unload must come before Prepare: OnUnload starts the networking again, and in the other order it
// would undo the StopTimers of Prepare. Show comes last, when the boxes are filled.
void ShowDirectAssign(ProgramState& s, const StudentOnFile& student) {
  auto* window = WindowToOpen<frmDirectAssign>(s);
  if (!window) return;
  window->Unload();
  window->Load();
  window->Prepare(student);
  window->Show();
}

// Without a form registry just the port is set. The factory keeps a reference to s and reads
// s.host when a window is built, so s must outlive the registry and the host must be there by
// then.
void ConnectDirectAssign(ProgramState& s) {
  if (s.forms) s.forms->Register<frmDirectAssign>([&s] { return std::make_unique<frmDirectAssign>(*s.host, s); });
  s.ports.entry.directAssign = ShowDirectAssign;
}

}  // namespace kvt
