/*
 * Edits, masks or deletes the student shown on the record screen. Loading keeps the record number
 * in keptNo_ and a copy of the record in opened_; since the file can be reordered while the window
 * is open, OK, the mask and the deletion first go through ReadKeptStudent, which checks that
 * number against the copy. OK then plans the edit from the boxes, settles what happens to the
 * notes folders and saves, closing the window only when the save went through. The mask is written
 * at once and does not wait for OK.
 */
#include "roster/windows/frmEditBio.h"

#include <optional>
#include <variant>

#include "core/lookup/FindStudentAgain.h"
#include "core/lookup/OpenedStudent.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFolders.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/TestBench.h"
#include "core/windows/SharedWindows.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "roster/BioEdit.h"
#include "roster/ConsequenceMask.h"
#include "roster/StudentDelete.h"
#include "roster/windows/StudentForm.h"
#include "roster/windows/frmAutoReports.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kNoPhotoBehind = "                    Click here to link a photo to this student's record";

}  // namespace

frmEditBio::frmEditBio(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Edit Biographical Data");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetControlBox(false);
  SetKeyPreview(true);
  Place();
  Wire();
}

void frmEditBio::Place() {
  Move(0, 0, 10680, 5520);
  PlaceStudentRows(Rows(), 2700, 2880, 1920);
  KeepThisRecord.Move(120, 4020, 615, 315);
  // Never shown; it carries keptNo_ as text and is set again when the student is found under
  // another number.
  KeepThisRecord.SetVisible(false);
  Frame1.SetCaption("Current Flags: [double click to add or remove]");
  Frame1.Move(4980, 120, 3540, 2640);
  ListFlags.Move(120, 300, 3240, 2220);
  ListFlags.SetFontName("Courier New");
  ListFlags.SetTabStop(false);
  photoBehind.SetCaption(kNoPhotoBehind);
  photoBehind.Move(8640, 120, 1800, 2160);
  photoBehind.SetWordWrap(true);
  photo.Move(8640, 120, 1800, 2160);
  photo.SetStretch(true);
  photoFileName.Move(8640, 2340, 1800, 255);
  photoHint.SetCaption("Click the photo if it is not the correct picture");
  photoHint.Move(8640, 2640, 1800, 435);
  photoHint.SetWordWrap(true);
  Command3.SetCaption("Consequence Mask");
  Command3.Move(4980, 2940, 2400, 435);
  cmdDeleteRecord.SetCaption("Delete student record");
  cmdDeleteRecord.Move(4980, 3480, 2400, 435);
  chkHelp.SetCaption("Help");
  chkHelp.Move(120, 4380, 855, 255);
  chkHelp.SetTabStop(false);
  PlaceHelpLabels(help, warning, 1080, 4200, 3720, 795);
  Command2.SetCaption("Cancel");
  Command2.Move(4980, 4320, 1155, 495);
  Command2.SetCancel(true);
  Command1.SetCaption("OK");
  Command1.Move(6225, 4320, 1155, 495);
  PlacePhotoCorrection();
}

void frmEditBio::Wire() {
  OnLoad = [this] { LoadBoxes(); };
  Command1.OnClick = [this] { OkClicked(); };
  Command2.OnClick = [this] { Unload(); };
  Command3.OnClick = [this] { MaskClicked(); };
  cmdDeleteRecord.OnClick = [this] { DeleteClicked(); };
  WirePhotoCorrection();
  StuName.OnLostFocus = [this] { StuName.SetText(CapitalizedBox(StuName.Text())); };
  ListFlags.OnDblClick = [this] { ToggleFlagFromList(ListFlags, StuFlags); };
  WireHelpCheck(chkHelp, help, warning);
  WireHelpTexts(s_, RosterWindow::EditBio, help,
                {&Frame1, &StuName, &StuPhone, &StuRoll, &StuAdv, &StuGrade, &StuEthnic, &StuFlags, &ListFlags,
                 &TextStuNum, &textDate, &Command3, &cmdDeleteRecord});
}

void frmEditBio::LoadBoxes() {
  CoreState& c = s_.core;
  // A photo change counts only from this load on; OkClicked uses it to decide whether the record
  // screen must be opened again.
  photoChanged_ = false;
  const StudentOnFile opened = ShownStudent(s_);
  keptNo_ = opened.recordNo;
  opened_ = opened.record;
  KeepThisRecord.SetText(std::to_string(keptNo_));
  CentreOnScreen();
  if (c.BirthDateInPhone) lblPhone.SetCaption(c.LongPhoneWord + ":");

  photo.ClearPicture();
  photoFileName.SetCaption("");
  using ShownPhoto = std::optional<RecordScreenPort::ShownPhoto>;
  // The fallback is an empty optional, so if the step yields no photo the picture and file name
  // stay cleared.
  if (const ShownPhoto shown = RunStepOr(s_, s_.ports.recordScreen.shownPhoto, ShownPhoto())) {
    photo.SetPicture(shown->picture);
    photoFileName.SetCaption(shown->fileName);
  }
  // The width is fixed and the height follows: a ratio of 1.25 with the width of 1800 gives 2250.
  // A ratio of zero or less keeps the height set by Place.
  if (c.kvt.PhotoRatio > 0) photo.SetHeight(static_cast<int>(c.kvt.PhotoRatio * photo.Width()));
  if (photo.GetPicture().Empty()) photoHint.SetCaption("Make sure Student ID Number is correct.");

  const std::string& key = startField_;
  // An empty or unknown field word leaves the name as the first box.
  ui::TextBox* first = &StuName;
  if (key == "phone") first = &StuPhone;
  if (key == "roll") first = &StuRoll;
  if (key == "adv") first = &StuAdv;
  if (key == "grade") first = &StuGrade;
  if (key == "flag") first = &StuFlags;
  if (key == "eth") first = &StuEthnic;
  if (key == "date") first = &textDate;
  if (key == "id") first = &TextStuNum;
  // The chosen box takes index 0 and the others follow in screen order. With "grade", StuGrade
  // gets 0, StuName 1, StuPhone 2, StuRoll 3, StuAdv 4 and StuEthnic 5.
  int tab = 0;
  first->SetTabIndex(tab++);
  for (ui::TextBox* box :
       {&StuName, &StuPhone, &StuRoll, &StuAdv, &StuGrade, &StuEthnic, &StuFlags, &TextStuNum, &textDate})
    if (box != first) box->SetTabIndex(tab++);

  // Must precede the flag lines: it puts the student's name in the caption, which is the title of
  // the message if those lines cannot be read.
  FillBoxes(opened_);
  ListFlags.Clear();
  // Remembers whether the flag lines already offer "+". If none does, one is added after the
  // sorted lines, so that a double click can toggle that flag too.
  bool locked = false;
  for (const std::string& line : SortedFlagLines(s_, Caption())) {
    ListFlags.AddItem(line);
    locked = locked || line.starts_with("+");
  }
  if (!locked) ListFlags.AddItem("+-Locked on QX4");
}

void frmEditBio::FillBoxes(const StudentRecord& r) {
  const StudentBoxes b = BioBoxesOf(s_, r);
  // Kept apart from the box, so the delete questions name the student as loaded and not as
  // retyped.
  shownName_ = b.name;
  SetCaption(b.name + " - Edit Biographical Data");
  StuName.SetText(b.name);
  StuPhone.SetText(b.phone);
  StuRoll.SetText(b.roll);
  StuAdv.SetText(b.advisor);
  StuGrade.SetText(b.grade);
  StuEthnic.SetText(b.ethnic);
  StuFlags.SetText(b.flags);
  TextStuNum.SetText(b.id);
  textDate.SetText(b.date);
}

StudentBoxes frmEditBio::Boxes() const { return ReadStudentBoxes(const_cast<frmEditBio*>(this)->Rows()); }

// Listed in StudentBox order, because reading the texts and finding a refused box both go by
// index.
StudentBoxRows frmEditBio::Rows() {
  return {{{&lblName, &StuName, "Student Name:"},
           {&lblPhone, &StuPhone, "Student Phone Number:"},
           {&lblRoll, &StuRoll, "Home Room/Roll Teacher's Code:"},
           {&lblAdv, &StuAdv, "Advisor's Code:"},
           {&lblGrade, &StuGrade, "Grade Level:"},
           {&lblEthnic, &StuEthnic, "Ethnic Code:"},
           {&lblFlags, &StuFlags, "Flag Register:"},
           {&lblStuNum, &TextStuNum, "Student ID or Number:"},
           {&lblDate, &textDate, "Data Collected Since:"}}};
}

// Reads the student afresh into kept and makes keptNo_ point at the right record. On false the
// user has been told, keptNo_ is 0 and kept must not be used, as it may hold another student's
// record.
bool frmEditBio::ReadKeptStudent(StudentRecord& kept) {
  CoreState& c = s_.core;
  if (keptNo_ != 0 && keptNo_ <= c.StudentCount) {
    kept = StudentRecord(c.studentFile.Read(keptNo_));
    const std::string id = Trim(opened_.StudentID());
    // The trimmed ID decides whether this is still the same student; the name counts only when the
    // opened record has no ID. If record 40 was opened with ID 1001 and now holds ID 1002, the
    // test fails and the search below runs.
    if (id.empty() ? kept.Name() == opened_.Name() : Trim(kept.StudentID()) == id) return true;
  }
  // The file was put in order since the load.
  keptNo_ = FindStudentAgain(s_, opened_);
  if (keptNo_ == 0) {
    Tell(s_, kStudentGone, ui::MsgIcon::Exclamation, Caption());
    return false;
  }
  KeepThisRecord.SetText(std::to_string(keptNo_));
  kept = StudentRecord(c.studentFile.Read(keptNo_));
  return true;
}

// Checks come before questions and questions before the save, so each early return up to there
// leaves the student's record unwritten and the typed texts in place.
void frmEditBio::OkClicked() {
  StudentRecord kept;
  if (!ReadKeptStudent(kept)) return;
  StopTimers(s_);
  warning.SetVisible(false);
  // Planned against the record just read, not the copy from the load, so the comparison starts
  // from what the file holds now.
  const auto planned = PlanBioEdit(s_, kept, keptNo_, Boxes());
  if (const auto* refusal = std::get_if<BioRefusal>(&planned)) {
    // A refusal goes either to the warning label or to a message box with a beep; both ways end
    // with the focus on the refused box.
    if (refusal->tell == BioTell::Warning) return ShowRefusal(host(), warning, StudentBoxControl(Rows(), refusal->box), refusal->message);
    host().Beep();
    Tell(s_, refusal->message);
    StudentBoxControl(Rows(), refusal->box).SetFocus();
    return;
  }
  const BioEdit& edit = std::get<BioEdit>(planned);
  bool merge = false;
  // Asked only when the ID changes and both the old and the new ID have a notes folder. In the
  // other cases merge stays false and there is nothing to ask.
  if (edit.IdChanged() && NoteFolderExists(s_, edit.oldId) && NoteFolderExists(s_, edit.newId)) {
    merge = AskYes(s_,
                   "There is already a notes folder for the student ID " + edit.newId +
                       ". Shall this student's notes be moved into it? (A note of the same name there is kept.)",
                   "Student ID");
    // No to the merge cancels the save as a whole; the user is put back on the ID to choose
    // another.
    if (!merge) return (void)TextStuNum.SetFocus();
  }
  BioSaveEnd end = BioSaveEnd::Saved;
  try {
    end = SaveBioEdit(s_, keptNo_, edit, merge);
  } catch (const FileError& e) {
    Tell(s_, "The changes could not be saved. " + FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, Caption());
    return;
  }
  // Saved and FilesLeft both mean the new data is in the record, so they go on to close the
  // window. The other ends return with it still open and the focus on the ID.
  switch (end) {
    case BioSaveEnd::Saved: break;
    case BioSaveEnd::FilesLeft:
      Tell(s_, "The new ID is saved, but the confirmation file and notes of " + edit.oldId +
                   " could not take it now. KVT will try again when it next starts.",
           ui::MsgIcon::Exclamation, Caption());
      break;
    case BioSaveEnd::BadId: Tell(s_, kIdCrashes); return (void)TextStuNum.SetFocus();
    case BioSaveEnd::ConfirmationExists:
      Tell(s_, "A confirmation file for the student ID " + edit.newId +
                   " already exists. Please enter a different number.");
      return (void)TextStuNum.SetFocus();
    case BioSaveEnd::NotesExist:
      Tell(s_, "A notes folder for the student ID " + edit.newId + " was made meanwhile. Please try again.");
      return (void)TextStuNum.SetFocus();
  }
  opened_ = edit.after;
  // With neither the data nor the photo changed, the record screen is left as it is.
  if (edit.Changed() || photoChanged_) {
    // The screen shows this student, whoever a photo was given to meanwhile.
    OpenWindow(s_, s_.ports.recordScreen.video, photoChanged_ ? ReadStudent(s_, keptNo_) : ShownStudent(s_));
  }
  s_.core.WebTimerWasOn = true;
  Unload();
  LogTestBenchExit(s_, "Bio");
}

// Asks for a new mask and writes it straight to the record, so a later Cancel in this window does
// not take it back.
void frmEditBio::MaskClicked() {
  StudentRecord kept;
  if (!ReadKeptStudent(kept)) return;
  auto* dialog = WindowToOpen<frmAutoReports>(s_);
  if (!dialog) return;
  // The help label is hidden while the dialog is open and then put back as it was, shown or not.
  const bool helpShown = help.Visible();
  help.SetVisible(false);
  const std::optional<std::uint8_t> mask = dialog->AskMask(kept.ConsequenceMask(), StuName.Text(), *this);
  help.SetVisible(helpShown);
  // Cancel in the dialog leaves both the record and the phone box alone.
  if (!mask) return;
  // The mask travels in no change request: the blank makes the next OK take
  // the phone as changed, so the record is marked and posted.
  StuPhone.SetText(StuPhone.Text() + " ");
  // Tested after the blank is added, so confirming an unchanged mask still makes the next OK see a
  // phone change, but writes nothing here.
  if (*mask == kept.ConsequenceMask()) return;
  try {
    // The opened copy goes along with the number, and the number that comes back replaces keptNo_;
    // 0 means the student was not found.
    keptNo_ = WriteConsequenceMask(s_, keptNo_, opened_, *mask);
  } catch (const FileError& e) {
    Tell(s_, "The consequence mask could not be saved. " + FileErrorMessage(s_, e), ui::MsgIcon::Exclamation,
         Caption());
    return;
  }
  if (keptNo_ == 0) Tell(s_, kStudentGone, ui::MsgIcon::Exclamation, Caption());
  // Keeps the copy in step with the mask just set; after a FileError this is not reached.
  opened_.SetConsequenceMask(*mask);
}

// Passes the gates in a fixed order: the right station, a plain yes, then the verification code.
// Any of them can end the deletion with the window still open and the record whole.
void frmEditBio::DeleteClicked() {
  StopTimers(s_);
  const std::string name = shownName_;
  if (!MayDeleteStudents(s_)) {
    Tell(s_, "Students can only be deleted at the Publisher's station.", ui::MsgIcon::Exclamation, Caption());
    return;
  }
  if (Ask(s_, "Shall we delete the complete record of " + name + "?", ui::MsgButtons::YesNo,
          ui::MsgIcon::Exclamation, "Are you sure?") != ui::MsgResult::Yes)
    return;
  // Only Right leads on to the deletion. Cancelled returns silently, since the user chose it; the
  // other answers are explained first.
  switch (AskDeleteCode(s_, name)) {
    case CodeAnswer::Right: break;
    case CodeAnswer::Cancelled: return;
    case CodeAnswer::Wrong: Tell(s_, "That is not the verification code.", ui::MsgIcon::Exclamation, Caption()); return;
    case CodeAnswer::TriesUsedUp:
      Tell(s_, "The verification code was given wrongly too often. No record can be deleted until KVT is started again.",
           ui::MsgIcon::Exclamation, Caption());
      return;
    case CodeAnswer::NoCode:
      Tell(s_, "No verification code is set in the site editor, so no record can be deleted.",
           ui::MsgIcon::Exclamation, Caption());
      return;
  }
  StudentRecord kept;
  // Done after the questions, since the record may have moved while they were open; the number
  // used for the deletion comes from this check.
  if (!ReadKeptStudent(kept)) return;
  // The window closes before the record goes, which is why the message below has a title of its
  // own instead of Caption(). keptNo_ is still read after this, so the form object must survive
  // the unload.
  Unload();
  try {
    DeleteStudentRecord(s_, keptNo_, kept);
  } catch (const FileError& e) {
    Tell(s_, "The record could not be deleted. " + FileErrorMessage(s_, e), ui::MsgIcon::Exclamation, "Delete");
  }
}

void ShowEditBio(ProgramState& s, const std::string& field) {
  // Record number 0 means no student is shown, so there is nothing to edit.
  if (ShownStudent(s).recordNo == 0) return;
  auto* w = WindowToOpen<frmEditBio>(s);
  if (!w) return;
  // An open editor is unloaded first so that OnLoad runs again for the student shown now; texts
  // typed but not saved are dropped.
  if (w->Loaded()) w->Unload();
  // Must come before Show, because the starting field is used while the boxes load.
  w->StartOn(field);
  w->Show();
}

}  // namespace kvt
