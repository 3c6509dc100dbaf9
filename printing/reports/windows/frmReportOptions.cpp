/*
 * Asks which report to print for one student and prints it. ShowReportOptions hands the student to
 * the window and shows it, activation fills in the name and the default dates, and PrintChosen
 * turns the chosen option into a ReportRequest. ConnectReportOptions places ShowReportOptions in
 * the program's ports, so other code can open the window through them.
 */
#include "printing/reports/windows/frmReportOptions.h"

#include "core/calendar/DayCode.h"
#include "core/lookup/FindStudentAgain.h"
#include "core/lookup/NameForms.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/records/StudentFile.h"
#include "core/services/TimerControl.h"
#include "printing/reports/ReportRequests.h"
#include "state/ProgramState.h"

namespace kvt {

frmReportOptions::frmReportOptions(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  OnActivate = [this] { Activated(); };
  for (ui::OptionButton* o : {&optFull, &optShort, &optFromTo, &optIndivid}) o->OnClick = [this] { OptionChosen(); };
  cmdPrint.OnClick = [this] { PrintChosen(); };
  // Cancel hides the window without unloading it, so the chosen option is kept in its controls.
  cmdCancel.OnClick = [this] { Hide(); };
}

void frmReportOptions::Design() {
  SetCaption("Print Report Options");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 4935, 3660);
  Label1.SetCaption("Print Discipline History for:");
  Label1.Move(240, 180, 4300, 255);
  Label2.SetFont(FontSpec{"MS Sans Serif", 9.75, true});
  Label2.Move(240, 450, 4300, 285);
  optFull.SetCaption("Full Report");
  optFull.SetValue(true);
  optFull.Move(360, 900, 3000, 255);
  optShort.SetCaption("Short Report (14 day window)");
  optShort.Move(360, 1230, 3000, 255);
  optFromTo.SetCaption("Report From");
  optFromTo.Move(360, 1560, 1300, 255);
  StartDate.Move(1680, 1520, 1050, 315);
  StartDate.SetEnabled(false);
  Label3.SetCaption("to");
  Label3.Move(2800, 1560, 240, 255);
  EndDate.Move(3120, 1520, 1050, 315);
  EndDate.SetEnabled(false);
  optIndivid.SetCaption("Individual Detention Slip");
  optIndivid.SetEnabled(false);
  optIndivid.Move(360, 1890, 3000, 255);
  cmdPrint.SetCaption("Print");
  cmdPrint.SetDefault(true);
  cmdPrint.Move(720, 2520, 1455, 435);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(2640, 2520, 1455, 435);
}

// Runs at each activation, so dates typed earlier are replaced by the default range, from the
// start of the student's data to the current date.
void frmReportOptions::Activated() {
  Label2.SetCaption(SwappedNameOrder(student_.record.Name()));
  StartDate.SetText(DateCode(s_, student_.record.DataSince()));
  EndDate.SetText(s_.core.dt);
}

void frmReportOptions::OptionChosen() {
  const bool range = optFromTo.Value();
  StartDate.SetEnabled(range);
  EndDate.SetEnabled(range);
}

void frmReportOptions::PrintChosen() {
  // The student as the file holds it now: the report may write its level marks.
  const std::uint32_t at = student_.recordNo == 0 ? 0 : FindStudentAgain(s_, student_.record);
  if (at == 0) {
    WriteMasterLog(s_, "Report options: no student record open, no report printed");
    Hide();
    return;
  }
  ReportRequest request;
  if (optFull.Value()) {
    request = RequestOf(ReportKind::Full);
  } else if (optShort.Value()) {
    request = RequestOf(ReportKind::Short);
  } else if (optFromTo.Value()) {
    const RangeCheck check = CheckDateRange(s_, StartDate.Text(), EndDate.Text());
    // A failed check keeps the window open and puts the focus in the box at fault, so the user can
    // correct that date and print again.
    if (check.failed != DateBox::None) {
      host().Beep();
      (check.failed == DateBox::Start ? StartDate : EndDate).SetFocus();
      return;
    }
    StartDate.SetText(check.start);
    EndDate.SetText(check.end);
    request = RequestOf(ReportKind::DateRange, check.start, check.end);
  } else {
    return;  // the detention-slip choice prints nothing
  }
  PrintRequestedReport(s_, ReadStudent(s_, at), request);
  if (optShort.Value()) StopTimers(s_);
  Hide();
}

void ConnectReportOptions(ProgramState& s) {
  s.ports.printing.reportOptions = ShowReportOptions;
}

void ShowReportOptions(ProgramState& s, const StudentOnFile& student) {
  auto* w = WindowToOpen<frmReportOptions>(s);
  if (!w) return;
  // The student has to be handed over before Show, because showing the window leads to Activated,
  // which reads the name and the data date from it.
  w->OpenFor(student);
  w->Show();
}

}  // namespace kvt
