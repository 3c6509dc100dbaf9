/*
 * Runs one window in two modes: recording a parent contact for a student, or renaming the contact
 * kinds. FreshParentContacts unloads the window, hands it the student and loads it, which runs
 * Fill; list-edit mode is switched on after that, because Fill sets the caption for record mode.
 * The mode is not stored but read from whether TextDate is visible, and OK and clicks on a kind
 * branch on it. The busy_ flag keeps changes made by the code from being handled as user input.
 * File errors from both kinds of saving are caught here and told to the user.
 */
#include "entry/parentcontacts/frmParentContacts.h"

#include <memory>

#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/TestBench.h"
#include "entry/parentcontacts/ContactPicture.h"
#include "entry/parentcontacts/ParentContacts.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/OpenedStudent.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

frmParentContacts::frmParentContacts(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption(kContactCaption);
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, 6630, 4065);
  Frame1.SetCaption("Highlight the type of parent contact");
  Frame1.Move(120, 120, 4215, 2175);
  ListContacts.Move(120, 300, 3975, 1755);
  Frame2.SetCaption("Date Contacted:");
  Frame2.Move(1740, 2340, 1575, 675);
  TextDate.Move(120, 270, 1335, 315);
  Frame4.SetCaption("Contacted by:");
  Frame4.Move(4455, 120, 1935, 2655);
  ListStaff.Move(120, 300, 1695, 2220);
  TextStaff.Move(4455, 2880, 1935, 315);
  // Set before OnChange is attached below, so the placeholder does not pass through StaffTyped.
  TextStaff.SetText(kStaffPlaceholder);
  Command1.SetCaption("OK");
  Command1.Move(4455, 3240, 915, 375);
  Command1.SetDefault(true);
  Command2.SetCaption("Cancel");
  Command2.Move(5475, 3240, 915, 375);
  Command2.SetCancel(true);
  EditWarning.SetCaption(kContactKindsWarning);
  EditWarning.Move(120, 2400, 4215, 675);
  EditWarning.SetBackColor(ui::Rgb(255, 255, 255));
  EditWarning.SetForeColor(ui::Rgb(255, 0, 0));
  EditWarning.SetWordWrap(true);
  EditWarning.SetVisible(false);
  warning.Move(1740, 3060, 2595, 555);
  warning.SetBackColor(ui::Rgb(255, 255, 0));
  warning.SetForeColor(ui::Rgb(255, 0, 0));
  warning.SetBorderStyle(1);
  warning.SetAlignment(ui::kAlignCenter);
  warning.SetWordWrap(true);
  warning.SetVisible(false);
  Image1.Move(120, 2190, 1500, 1500);  // its whole 1500 twips inside the window

  OnLoad = [this] { Fill(); };
  ListContacts.OnMouseMove = [this](int, int, int, int) { StampLastActivity(s_); };
  ListContacts.OnClick = [this] { KindClicked(); };
  // Putting the code into the box raises its change event, so a clicked code goes through
  // StaffTyped like a typed one.
  ListStaff.OnClick = [this] {
    if (ListStaff.ListIndex() >= 0) TextStaff.SetText(ListStaff.List(ListStaff.ListIndex()));
  };
  TextStaff.OnChange = [this] { StaffTyped(); };
  Command1.OnClick = [this] { Ok(); };
  Command2.OnClick = [this] { Unload(); };
}

// Runs at each load and relies on OpenFor having set opened_ beforehand, since the caption is
// built from that student's name.
void frmParentContacts::Fill() {
  CentreOnScreen();
  Image1.SetPicture(ContactPicture(s_));
  TextDate.SetText(s_.core.dt);
  SetCaption(SwappedNameOrder(opened_.Name()) + " - " + kContactCaption);
  FillKinds(-1);
  ListStaff.Clear();
  for (const std::string& code : ContactStaffCodes(s_.core.StaffTable)) ListStaff.AddItem(code);
}

// Rebuilds the list from the settings in memory. A select of -1 leaves no kind highlighted, which
// OK in record mode answers with a warning.
void frmParentContacts::FillKinds(int select) {
  // Selecting a row can raise the click event; without the flag, KindClicked would ask for a new
  // text again straight after each rename.
  busy_ = true;
  ListContacts.Clear();
  for (const std::string& kind : s_.core.kvt.ContactKinds) ListContacts.AddItem(kind);
  if (select >= 0) ListContacts.SetListIndex(select);
  busy_ = false;
}

void frmParentContacts::UseListEditMode() {
  // Hiding this box is what makes ListEditMode true, so TextDate must not be hidden for any other
  // reason.
  TextDate.SetVisible(false);
  Frame2.SetVisible(false);
  Frame4.SetVisible(false);
  TextStaff.SetVisible(false);
  Image1.SetVisible(false);  // the warning takes its place and must be read whole
  EditWarning.SetVisible(true);
  SetCaption(kContactKindsCaption);
  // The narrower window keeps OK and Cancel under the list's right edge.
  Command1.Move(2340, 3240, 915, 375);
  // 3420 + 915 gives 4335, the same right edge as Frame1 with 120 + 4215.
  Command2.Move(3420, 3240, 915, 375);
  Move(Left(), Top(), 4815, Height());
  CentreOnScreen();
}

// Cleans the typed code and highlights the matching row of the staff list. The flag is needed
// twice: SetText raises this event again, and selecting a row fires the list's click, which writes
// to the box.
void frmParentContacts::StaffTyped() {
  if (busy_) return;
  const StaffBoxText checked = CheckStaffBox(TextStaff.Text());
  busy_ = true;
  if (checked.text != TextStaff.Text()) {
    TextStaff.SetText(checked.text);
    // Replacing the text can move the caret, so it is put back at the end for typing to go on.
    TextStaff.SetSelStart(static_cast<int>(checked.text.size()));
  }
  for (int i = 0; i < ListStaff.ListCount(); ++i) {
    if (ListStaff.List(i) == checked.text) ListStaff.SetListIndex(i);
  }
  busy_ = false;
  if (checked.beep) host().Beep();
}

// Clicks matter only in list-edit mode; in record mode the highlighted row is simply read when OK
// is pressed.
void frmParentContacts::KindClicked() {
  if (busy_ || !ListEditMode()) return;
  const int at = ListContacts.ListIndex();
  if (at < 0) return;
  // A reference into the shared settings: the assignment below changes the kind in memory at once,
  // while kvt.dat is written only by OK.
  std::string& kind = s_.core.kvt.ContactKinds[static_cast<std::size_t>(at)];
  const std::optional<std::string> typed = AskText(s_, "Enter the new text for:", "Edit this item", kind);
  if (!typed) return;
  const std::string text = StorableKindText(*typed, at);
  if (text.empty()) {
    // A blank answer leaves the kind as it was without a message; only a refused first kind is
    // explained.
    if (at == 0 && !Trim(*typed).empty()) Tell(s_, kFirstKindRefused, ui::MsgIcon::Exclamation, "Edit this item");
    return;
  }
  kind = text;
  FillKinds(at);
}

void frmParentContacts::Warn(const char* text) {
  warning.SetCaption(text);
  warning.SetVisible(true);
  host().Beep();
}

void frmParentContacts::Ok() {
  if (ListEditMode()) {
    SaveKinds();
  } else {
    RecordContact();
  }
}

void frmParentContacts::SaveKinds() {
  try {
    // On false the damage has already been reported, so the window just stays open with the kinds
    // as edited.
    if (!SaveContactKinds(s_)) return;
  } catch (const FileError& e) {
    Tell(s_, "Your Parent Contact List was not saved. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical,
         kContactKindsCaption);
    return;
  }
  Tell(s_, kContactKindsSaved);
  Unload();
}

void frmParentContacts::RecordContact() {
  // Takes away the warning of an earlier try, so that one shown afterwards belongs to this try.
  warning.SetVisible(false);
  const ContactChoice choice{ListContacts.ListIndex(), TextDate.Text(), TextStaff.Text()};
  ContactResult result;
  try {
    result = RecordParentContact(s_, opened_, choice);
  } catch (const FileError& e) {
    // The wording is "may not" because an error can also come from the request or the re-sort,
    // after the entry has been committed.
    Tell(s_, "The parent contact may not have been recorded. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical,
         kContactCaption);
    return;
  }
  switch (result.end) {
    case ContactEnd::NoKind: return Warn(kContactNoKind);
    case ContactEnd::BadDate: return Warn(kContactBadDate);
    case ContactEnd::NoStaff: return Warn(kContactNoStaff);
    // The user left the staff-code window on purpose, so the contact window stays open without a
    // warning.
    case ContactEnd::StaffLeft: return;
    case ContactEnd::NoRoom: return Warn(kContactNoRoom);
    case ContactEnd::StudentGone:
      Tell(s_, kStudentGone, ui::MsgIcon::Exclamation, kContactCaption);
      Unload();
      return;
    case ContactEnd::Recorded: break;
  }
  // Reached only when the entry was recorded. RecordParentContact closed the record screen on the
  // way, and this step runs it for the student now shown.
  RunStep(s_, s_.ports.recordScreen.video, ShownStudent(s_));
  Unload();
  LogTestBenchExit(s_, "ParentContact");
}

namespace {

frmParentContacts* FreshParentContacts(ProgramState& s, const StudentOnFile& student = {}) {
  auto* window = WindowToOpen<frmParentContacts>(s);
  if (!window) return nullptr;
  // Load should run Fill for the new student even if the window was still loaded from an earlier
  // use.
  window->Unload();
  window->OpenFor(student);
  window->Load();
  return window;
}

}  // namespace

void ShowParentContacts(ProgramState& s, const StudentOnFile& student) {
  // Record number 0 means there is no student to record for; this is tested first, so no refusal
  // is raised in that case.
  if (student.recordNo == 0 || RefusedOnLastYearsRecord(s, kContactCaption)) return;
  if (frmParentContacts* w = FreshParentContacts(s, student)) w->Show();
}

// No student is passed, so opened_ holds an empty record; list-edit mode does not use it.
void ShowParentContactKinds(ProgramState& s) {
  if (frmParentContacts* w = FreshParentContacts(s)) {
    w->UseListEditMode();
    w->Show();
  }
}

}  // namespace kvt
