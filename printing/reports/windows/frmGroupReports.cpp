/*
 * Lets the user mark members of a group in a list and prints a report for the marked ones. Each
 * list row carries its mark inside its own text, and the counter label holds the number of marks,
 * so a handler that changes marks must change both. OpenGroupReports fills the list and shows the
 * window; PrintClicked turns the options into a ReportRequest and hands it on with the rows and
 * the count. The warning label is shared by the pointer help and the date warnings, with the help
 * box deciding who may write to it.
 */
#include "printing/reports/windows/frmGroupReports.h"

#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FieldInput.h"
#include "platform/text/ByteText.h"
#include "platform/ui/Colors.h"
#include "printing/reports/GroupReportRows.h"
#include "printing/reports/ReportRequests.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

const Color kGroupDateGrey = ui::Rgb(0xC0, 0xC0, 0xC0);
const Color kGroupDateWhite = ui::Rgb(0xFF, 0xFF, 0xFF);

}  // namespace

// The controls get their values before any handler is attached, so nothing set in Design can run
// one. Design therefore has to leave the date boxes grey and disabled itself, as
// RangeChosen(false) would.
frmGroupReports::frmGroupReports(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  Wire();
  WireHelp();
}

void frmGroupReports::Design() {
  SetCaption("KVT Print Group Reports");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, 7560, 5235);
  Frame1.SetCaption("Make a selection:");
  Frame1.Move(120, 120, 3240, 1695);
  Option1.SetCaption("Full Report");
  Option1.SetValue(true);
  Option1.Move(120, 270, 2900, 255);
  Option2.SetCaption("Short Report (14 day window)");
  Option2.Move(120, 570, 2900, 255);
  Option3.SetCaption("Report from:");
  Option3.Move(120, 870, 2900, 255);
  textStart.Move(120, 1200, 1200, 315);
  Label1.SetCaption("to");
  Label1.Move(1440, 1240, 300, 255);
  textEnd.Move(1860, 1200, 1200, 315);
  for (ui::TextBox* box : {&textStart, &textEnd}) {
    box->SetBackColor(kGroupDateGrey);
    box->SetEnabled(false);
  }
  Command3.SetCaption("Print");
  Command3.SetDefault(true);
  Command3.Move(120, 1935, 1500, 435);
  Command4.SetCaption("Close");
  Command4.SetCancel(true);
  Command4.Move(1860, 1935, 1500, 435);
  Command1.SetCaption("Mark All");
  Command1.Move(120, 2490, 1500, 375);
  Command2.SetCaption("Clear All");
  Command2.Move(1860, 2490, 1500, 375);
  chkSkip.SetCaption("Skip students with no discipline entries.");
  chkSkip.Move(120, 2985, 3240, 255);
  chkBeyondRestart.SetCaption("Include entries beyond Restart Markers");
  chkBeyondRestart.Move(120, 3300, 3240, 255);
  counter.Move(120, 3645, 600, 255);
  counter.SetAlignment(1);
  Label2.SetCaption("marked.");
  Label2.Move(780, 3645, 1200, 255);
  help.SetCaption("help");
  help.Move(2640, 3645, 720, 255);
  warning.SetWordWrap(true);
  warning.SetVisible(false);
  warning.Move(120, 3960, 3240, 795);
  ListPrintJob.SetFont(FontSpec{"Courier New", 9.75});
  ListPrintJob.Move(3480, 120, 3855, 4620);
  Check1.SetVisible(false);
  Check1.Move(6960, 4800, 255, 255);
}

void frmGroupReports::Wire() {
  // A gesture starts with the button going down: a double-click undoes
  // only the toggle of its own first click.
  ListPrintJob.OnMouseDown = [this](int, int, int, int) { toggledRow_ = -1; };
  ListPrintJob.OnClick = [this] { RowClicked(); };
  ListPrintJob.OnDblClick = [this] { RowDoubleClicked(); };
  Command1.OnClick = [this] { MarkAll(); };
  Command2.OnClick = [this] { ClearAll(); };
  chkSkip.OnClick = [this] { SkipClicked(); };
  Option1.OnClick = [this] { RangeChosen(false); };
  Option2.OnClick = [this] { RangeChosen(false); };
  Option3.OnClick = [this] { RangeChosen(true); };
  textStart.OnLostFocus = [this] { DateLeft(textStart, textEnd, "Warning: Start date does not make sense"); };
  textEnd.OnLostFocus = [this] { DateLeft(textEnd, textStart, "Warning: End date does not make sense"); };
  Command3.OnClick = [this] { PrintClicked(); };
  Command4.OnClick = [this] { Unload(); };
  help.OnClick = [this] { warning.SetVisible(help.Value() == ui::kChecked); };
  // PrintClicked may turn ShowAll on in the shared program state; it is turned off here so that
  // the choice ends with this window.
  OnUnload = [this](int&) { s_.recordScreen.ShowAll = false; };
}

void frmGroupReports::WireHelp() {
  // The help is passed as a function and called at each pointer move, so texts built from the
  // counter or the date boxes show their present values. The handler keeps its own copy, since it
  // outlives this method.
  const auto over = [this](ui::Control& c, std::function<std::string()> text) {
    c.OnMouseMove = [this, text](int, int, int, int) { Help(text()); };
  };
  OnMouseMove = [this](int, int, int, int) { Help("Move pointer over items above to view help."); };
  over(warning, [] { return std::string("Move the pointer over items above to view help."); });
  over(Command4, [] { return std::string("Click here or press [Esc] key when finished."); });
  over(Command3, [] {
    return std::string("After you have set the print range and marked the students, click here or press [Enter] key "
                       "to print the reports.");
  });
  over(Command1, [] {
    return std::string("Click here to mark every name in list for printing. Click names at the right that you want "
                       "to excluded.");
  });
  over(Command2, [] {
    return std::string("Click here to clear all marks and then click on name or names you want reports printed.");
  });
  over(chkSkip, [] {
    return std::string("Check this box to remove marks from students with empty discipline records to") +
           " print fewer reports.";
  });
  over(Frame1, [this] { return SelectionHelp(); });
  const auto counted = [this] {
    const std::string n = counter.Caption();
    return "This indicates that " + n + " names are marked and " + n + " reports will be printed at one time" +
           " when you click the Print button above.";
  };
  over(counter, counted);
  over(Label2, counted);
  ListPrintJob.OnMouseMove = [this](int, int, int, int) {
    StampLastActivity(s_);
    Help("The " + Trim(counter.Caption()) + " names marked here will be used in your print request." +
         " Click individual names to toggle mark on and off or use buttons" +
         " at the left to set and clear all marks.  Double click a name to view the record.");
  };
}

std::string frmGroupReports::SelectionHelp() {
  if (Option3.Value() && !ShortDateText(s_, textStart.Text())) return "You need enter a correct starting date";
  if (Option3.Value() && !ShortDateText(s_, textEnd.Text())) return "You need to enter a correct ending date";
  return "Select the range of dates to be included here.";
}

void frmGroupReports::Help(const std::string& text) {
  // With help off the label may be showing a date warning, which a mere pointer move must not
  // replace.
  if (help.Value() == ui::kChecked) warning.SetCaption(text);
}

// The counter can start at the full row count because the rows come in marked. members_ keeps that
// number for MarkAll, which sets the counter to it without counting.
void frmGroupReports::Fill(const std::vector<std::string>& memberNames) {
  const std::vector<std::string> rows = GroupReportRows(memberNames);
  members_ = static_cast<int>(rows.size());
  SetRows(rows);
  SetCounter(members_);
}

// The caption is the only place the count is kept, so whatever is written to the label becomes the
// count.
int frmGroupReports::Counter() const { return static_cast<int>(Val(counter.Caption())); }

void frmGroupReports::SetCounter(int n) { counter.SetCaption(std::to_string(n)); }

std::vector<std::string> frmGroupReports::Rows() const {
  std::vector<std::string> rows;
  for (int i = 0; i < ListPrintJob.ListCount(); ++i) rows.push_back(ListPrintJob.List(i));
  return rows;
}

void frmGroupReports::SetRows(const std::vector<std::string>& rows) {
  const int keep = ListPrintJob.ListIndex();
  // A different number of rows means a rebuilt list with no selection restored. With the same
  // number the texts are replaced in place and the selected row is selected again, which is the
  // way MarkAll, ClearAll and SkipClicked go.
  if (ListPrintJob.ListCount() != static_cast<int>(rows.size())) {
    ListPrintJob.Clear();
    for (const std::string& row : rows) ListPrintJob.AddItem(row);
    return;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) ListPrintJob.SetList(static_cast<int>(i), rows[i]);
  if (keep >= 0) ListPrintJob.SetListIndex(keep);
}

void frmGroupReports::RowClicked() {
  // While a print run is on, clicks must not alter the marks. toggledRow_ then stays at -1 from
  // the button press, so a double-click has nothing to undo either.
  if (Check1.Value() == ui::kChecked) return;
  const int i = ListPrintJob.ListIndex();
  if (i < 0) return;
  const std::string row = ListPrintJob.List(i);
  const bool marked = !RowMarked(row);
  ListPrintJob.SetList(i, RowWithMark(row, marked));
  SetCounter(Counter() + (marked ? 1 : -1));
  ListPrintJob.SetListIndex(i);
  toggledRow_ = i;
}

void frmGroupReports::RowDoubleClicked() {
  const int i = ListPrintJob.ListIndex();
  if (i < 0) return;
  // With 12 marks, the first click on a marked row gives 11 and the double-click brings back 12.
  // Resetting toggledRow_ afterwards keeps the same click from being undone twice. The student is
  // looked up only after this, from the row as restored.
  if (toggledRow_ == i) {
    // The first click of the double-click toggled the mark: put it back.
    const bool marked = !RowMarked(ListPrintJob.List(i));
    ListPrintJob.SetList(i, RowWithMark(ListPrintJob.List(i), marked));
    SetCounter(Counter() + (marked ? 1 : -1));
    toggledRow_ = -1;
  }
  const auto n = FindRowStudent(s_, ListPrintJob.List(i));
  if (!n) return;
  OpenWindow(s_, s_.ports.recordScreen.video, ReadStudent(s_, *n));
}

void frmGroupReports::MarkAll() {
  if (ListPrintJob.ListCount() == 0) {
    host().Beep();
    return;
  }
  std::vector<std::string> rows = Rows();
  for (std::string& row : rows) row = RowWithMark(row, true);
  SetRows(rows);
  SetCounter(members_);
  ListPrintJob.SetListIndex(-1);
}

void frmGroupReports::ClearAll() {
  if (ListPrintJob.ListCount() == 0) {
    host().Beep();
    return;
  }
  std::vector<std::string> rows = Rows();
  for (std::string& row : rows) row = RowWithMark(row, false);
  SetRows(rows);
  SetCounter(0);
  ListPrintJob.SetListIndex(-1);
}

void frmGroupReports::SkipClicked() {
  StopTimers(s_);
  // Clearing the box marks the whole list again, including rows the user had unmarked one by one,
  // because no record is kept of which rows the box had unmarked.
  if (chkSkip.Value() != ui::kChecked) {
    Command1.RaiseClick();
    return;
  }
  std::vector<std::string> rows = Rows();
  // The rows are changed in the local copy, so they must go back into the list. The result is
  // subtracted from the counter, 30 marks less 4 giving 26, which holds only if it counts just the
  // rows that lost a mark.
  const int unmarked = UnmarkRowsWithoutEntries(s_, rows);
  SetRows(rows);
  SetCounter(Counter() - unmarked);
}

void frmGroupReports::RangeChosen(bool range) {
  for (ui::TextBox* box : {&textStart, &textEnd}) {
    box->SetBackColor(range ? kGroupDateWhite : kGroupDateGrey);
    box->SetEnabled(range);
  }
}

// A date that makes no sense locks both the Print button and the other date box, which leads the
// user back to this one. A good date unlocks both and is written back in its short form.
void frmGroupReports::DateLeft(ui::TextBox& box, ui::TextBox& other, const char* warningText) {
  const auto shortDate = ShortDateText(s_, box.Text());
  if (shortDate) {
    // With help on, the label stays visible because it carries the help texts.
    if (help.Value() != ui::kChecked) warning.SetVisible(false);
    Command3.SetEnabled(true);
    other.SetEnabled(true);
    box.SetText(*shortDate);
    return;
  }
  warning.SetCaption(warningText);
  warning.SetVisible(true);
  host().Beep();
  Command3.SetEnabled(false);
  other.SetEnabled(false);
}

void frmGroupReports::PrintClicked() {
  // This has to come before printing: the single report reads ShowAll from the program state, both
  // for choosing its entries and for the date in a full report's title.
  if (chkBeyondRestart.Value() == ui::kChecked) s_.recordScreen.ShowAll = true;
  ReportRequest request = RequestOf(Option2.Value() ? ReportKind::Short : ReportKind::Full);
  if (Option3.Value()) {
    // The dates are checked again here, whatever DateLeft found, and the request takes the texts
    // returned by the check rather than those in the boxes. A failed check prints nothing and
    // leaves the window as it was.
    const RangeCheck check = CheckDateRange(s_, textStart.Text(), textEnd.Text());
    if (check.failed != DateBox::None) {
      host().Beep();
      return;
    }
    request = RequestOf(ReportKind::DateRange, check.start, check.end);
  }
  if (ListPrintJob.ListCount() == 0) {
    host().Beep();
    return;
  }
  // The flag covers the selection of the last row as well as the printing, so a click raised on
  // the list in between changes no mark. A negative lastRow leaves the selection alone.
  Check1.SetValue(ui::kChecked);
  const GroupPrint printed = PrintGroupReports(s_, Rows(), Counter(), request);
  if (printed.lastRow >= 0) ListPrintJob.SetListIndex(printed.lastRow);
  Check1.SetValue(ui::kUnchecked);
}

void OpenGroupReports(ProgramState& s, const std::string& memberListCaption, int memberListLeft, int memberListTop,
                      const std::vector<std::string>& memberNames) {
  // Tested before a window is asked for, so an empty group brings up the message alone.
  if (GroupReportRows(memberNames).empty()) {
    Tell(s, "There are no members in this group.", ui::MsgIcon::None, "STOP");
    return;
  }
  auto* found = WindowToOpen<frmGroupReports>(s);
  if (!found) return;
  frmGroupReports& w = *found;
  w.SetCaption("KVT Print Group Reports - " + memberListCaption);
  // Only the position changes: a member list at 1000, 2000 puts this window at 1300, 2500 in its
  // present size.
  w.Move(memberListLeft + 300, memberListTop + 500, w.Width(), w.Height());
  w.Fill(memberNames);
  w.Show();
}

}  // namespace kvt
