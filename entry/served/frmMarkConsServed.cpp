/*
 * Lets the user choose a consequence and a date, and passes the choice to MarkConsequenceServed.
 * ShowMarkConsServed stores the student before showing the window, Fill uses that copy for the
 * caption, and Ok reads the student again before any change. A refusal leaves the window open with
 * a warning; success runs the record screen's step and closes the window.
 */
#include "entry/served/frmMarkConsServed.h"

#include <memory>

#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/settings/TestBench.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/OpenedStudent.h"
#include "entry/served/ServedConsequence.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kServedNoRoom =
    "The consequence was not marked served: this student's history cannot grow (extend.dat is full).";

}  // namespace

frmMarkConsServed::frmMarkConsServed(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption(kServedCaption);
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, 5625, 4305);
  Frame1.SetCaption("Highlight the Consequence Here:");
  Frame1.Move(120, 120, 3135, 3615);
  ListCons.Move(120, 300, 2895, 3180);
  Frame2.SetCaption("Date Served:");
  Frame2.Move(3375, 120, 2055, 735);
  TextDate.Move(120, 300, 1815, 315);
  chkFresh.SetCaption("Fresh Start");
  chkFresh.Move(3495, 1020, 1815, 255);
  Command1.SetCaption("OK");
  Command1.Move(3375, 2880, 2055, 375);
  Command1.SetDefault(true);
  Command2.SetCaption("Cancel");
  Command2.Move(3375, 3360, 2055, 375);
  Command2.SetCancel(true);
  warning.Move(3375, 1440, 2055, 1320);
  warning.SetBackColor(ui::Rgb(255, 255, 0));
  warning.SetForeColor(ui::Rgb(255, 0, 0));
  warning.SetBorderStyle(1);
  warning.SetAlignment(ui::kAlignCenter);
  warning.SetWordWrap(true);
  warning.SetVisible(false);

  // Filling waits for the load, since opened_ is not yet set while the constructor runs.
  OnLoad = [this] { Fill(); };
  ListCons.OnMouseMove = [this](int, int, int, int) { StampLastActivity(s_); };
  Command1.OnClick = [this] { Ok(); };
  Command2.OnClick = [this] { Unload(); };
}

void frmMarkConsServed::Fill() {
  CentreOnScreen();
  SetCaption(SwappedNameOrder(opened_.record.Name()) + " - " + kServedCaption);
  TextDate.SetText(s_.core.dt);
  // The item's index later picks the code from kServedCodes, so the order must stay that of
  // ServedConsequenceList.
  ListCons.Clear();
  for (const std::string& name : ServedConsequenceList(s_)) ListCons.AddItem(name);
}

void frmMarkConsServed::Warn(const char* text) {
  warning.SetCaption(text);
  warning.SetVisible(true);
  host().Beep();
}

void frmMarkConsServed::Ok() {
  ServedChoice choice{ListCons.ListIndex(), TextDate.Text(), chkFresh.Value() == ui::kChecked};
  if (choice.position < 0) return Warn(kServedNoConsequence);
  // Read afresh: the student may have moved or changed since the window opened.
  if (!ReadStudentAgain(s_, opened_.record)) return Warn(kStudentGone);
  // MarkConsequenceServed works on ShownStudent, not on opened_, so the reading above has to come
  // first.
  ServedResult result;
  try {
    result = MarkConsequenceServed(s_, choice);
  } catch (const FileError& e) {
    // The error can come from the requests or the re-sort, after the record was committed, hence
    // "may not". The window stays open.
    Tell(s_, "The consequence may not have been marked served. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical,
         kServedCaption);
    return;
  }
  switch (result.end) {
    case ServedEnd::NoConsequence: return Warn(kServedNoConsequence);
    case ServedEnd::BadDate: return Warn(kServedBadDate);
    case ServedEnd::NoRoom: return Warn(kServedNoRoom);
    case ServedEnd::Recorded: break;
  }
  // ShownStudent is passed because opened_ still holds the record from before the change.
  RunStep(s_, s_.ports.recordScreen.video, ShownStudent(s_));
  Unload();
  LogTestBenchExit(s_, "MarkServed");
}

void ShowMarkConsServed(ProgramState& s, const StudentOnFile& student) {
  // Record number 0 opens nothing, and the last-year refusal is then not tried.
  if (student.recordNo == 0 || RefusedOnLastYearsRecord(s, kServedCaption)) return;
  auto* window = WindowToOpen<frmMarkConsServed>(s);
  if (!window) return;
  window->Unload();  // a fresh start for each student
  // Must come between Unload and Show: the next load runs Fill, which reads the name from opened_.
  window->OpenFor(student);
  window->Show();
}

}  // namespace kvt
