/*
 * Collects the nine texts of a new student and adds the record once the checks accept them all.
 * Loading stops the timers and fills in the date, captions and flag list; unloading starts
 * networking again. Add passes the texts through CheckNewStudent, and only its NewStudent result
 * reaches AddNewStudent. A refusal or a failed write leaves the window open with the typed texts,
 * while success closes it and opens the record screen anew.
 */
#include "roster/windows/frmAddStudent.h"

#include <variant>

#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "roster/NewStudent.h"
#include "roster/windows/StudentForm.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kRequiredRed = 0xFF0000;

}  // namespace

frmAddStudent::frmAddStudent(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Add a New Student");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetKeyPreview(true);
  Place();
  Wire();
}

void frmAddStudent::Place() {
  Move(0, 0, 8820, 5520);
  PlaceStudentRows(Rows(), 2640, 2820, 2040);
  for (ui::Label* red : {&lblName, &lblGrade, &lblStuNum}) red->SetForeColor(kRequiredRed);
  StuEthnic.SetText("??");
  StuFlags.SetText("??????");
  lblRequired.SetCaption("Fields in RED are the minimum required entry to create new record.");
  lblRequired.Move(120, 4050, 4740, 435);
  lblRequired.SetForeColor(kRequiredRed);
  Frame1.SetCaption("Current Flags: [double click to add or remove]");
  Frame1.Move(5040, 120, 3540, 3300);
  ListFlags.Move(120, 300, 3240, 2880);
  ListFlags.SetFontName("Courier New");
  ListFlags.SetTabStop(false);
  lblHint.SetCaption("HINT:  Use TAB to move from box to box.");
  lblHint.Move(5040, 3540, 3480, 435);
  chkHelp.SetCaption("Help");
  chkHelp.Move(120, 4620, 855, 255);
  chkHelp.SetTabStop(false);
  PlaceHelpLabels(help, warning, 1080, 4500, 3780, 555);
  Command2.SetCaption("Cancel");
  Command2.Move(5520, 4440, 1335, 495);
  Command2.SetCancel(true);
  Command1.SetCaption("Add");
  Command1.Move(7080, 4440, 1335, 495);
}

void frmAddStudent::Wire() {
  OnLoad = [this] { LoadBoxes(); };
  // Tied to the unload rather than to a button, so Cancel and a successful Add both undo the stop
  // made in LoadBoxes.
  OnUnload = [this](int&) { StartNetworking(s_); };
  Command1.OnClick = [this] { AddClicked(); };
  Command2.OnClick = [this] { Unload(); };
  StuName.OnLostFocus = [this] { StuName.SetText(CapitalizedBox(StuName.Text())); };
  // Each handler copies the pointer, since the loop variable is gone by the time a box loses the
  // focus.
  for (ui::TextBox* staff : {&StuRoll, &StuAdv})
    staff->OnLostFocus = [staff] { staff->SetText(StaffBoxText(staff->Text())); };
  ListFlags.OnDblClick = [this] { ToggleFlagFromList(ListFlags, StuFlags); };
  WireHelpCheck(chkHelp, help, warning);
  WireHelpTexts(s_, RosterWindow::AddStudent, help,
                {&Frame1, &StuName, &StuPhone, &StuRoll, &StuAdv, &StuGrade, &StuEthnic, &StuFlags, &ListFlags,
                 &textStuNum, &textDate});
}

void frmAddStudent::LoadBoxes() {
  StopTimers(s_);
  CoreState& c = s_.core;
  if (c.dt.empty()) TODAY(s_);
  textDate.SetText(c.dt);
  CentreOnScreen();
  // These captions replace the ones set by Place. When both settings are on, this branch already
  // covers the phone label, so the second one is needed only for BirthDateInPhone alone.
  if (c.sharing.ModSetActive) {
    lblGrade.SetCaption(c.GradeWord + " [encoded]");
    lblPhone.SetCaption(c.LongPhoneWord + ":");
    lblName.SetCaption(c.StudentWord + " Name: [First name first]");
    lblStuNum.SetCaption(c.StudentWord + " ID Number:");
    SetCaption("Add a New " + c.StudentWord);
  } else if (c.BirthDateInPhone) {
    lblPhone.SetCaption(c.LongPhoneWord + ":");
  }
  ListFlags.Clear();
  // Read after the captions are settled, because Caption() becomes the title of the message if the
  // flag lines cannot be read.
  for (const std::string& line : SortedFlagLines(s_, Caption())) ListFlags.AddItem(line);
}

// Rows() is not const as it hands out pointers to the controls; here only their texts are read.
StudentBoxes frmAddStudent::Boxes() const { return ReadStudentBoxes(const_cast<frmAddStudent*>(this)->Rows()); }

// The order must be that of StudentBox, since boxes are found by index.
StudentBoxRows frmAddStudent::Rows() {
  return {{{&lblName, &StuName, "Student Name:   (First name first)"},
           {&lblPhone, &StuPhone, "Home Phone Number:"},
           {&lblRoll, &StuRoll, "Home Room/Roll Teacher's Code:"},
           {&lblAdv, &StuAdv, "Advisor's Code:"},
           {&lblGrade, &StuGrade, "Grade Level:"},
           {&lblEthnic, &StuEthnic, "Ethnic Code:"},
           {&lblFlags, &StuFlags, "Flag Register:"},
           {&lblStuNum, &textStuNum, "Student ID or Number:"},
           {&lblDate, &textDate, "Data Collected Since:"}}};
}

void frmAddStudent::AddClicked() {
  StopTimers(s_);
  s_.core.WebTimerWasOn = true;
  warning.SetVisible(false);
  // The result holds either a refusal, naming the box and the message, or the student ready to
  // write.
  const auto checked = CheckNewStudent(s_, Boxes());
  if (const auto* refusal = std::get_if<BoxRefusal>(&checked)) {
    ShowRefusal(host(), warning, StudentBoxControl(Rows(), refusal->box), refusal->message);
    return;
  }
  try {
    AddNewStudent(s_, std::get<NewStudent>(checked));
  } catch (const FileError& e) {
    // No single box is to blame for a failed write, so the focus goes to the name.
    ShowRefusal(host(), warning, StuName, "The new student could not be written: " + FileErrorMessage(s_, e));
    return;
  }
  // The window closes before the record screen is rebuilt. The lines below still use s_, so the
  // form object must outlive its unload.
  Unload();
  RunStep(s_, s_.ports.recordScreen.closeRecordScreen);  // keeps the new student current
  OpenWindow(s_, s_.ports.recordScreen.video, ShownStudent(s_));
}

void ShowAddStudent(ProgramState& s) {
  // Without a window from WindowToOpen nothing is shown.
  if (auto* w = WindowToOpen<frmAddStudent>(s)) w->ShowModal();
}

}  // namespace kvt
