/*
 * Shows the days of the roll-over window as a calendar and prints it. The constructor creates the
 * controls for all cells up front, mostly hidden; loading the window runs Draw, which takes the
 * cells from BuildRolloverCalendar and shows, colours and labels the controls with the same index.
 * The help line has a second use as the heading of the printout, so PrintCalendar borrows it and
 * puts it back.
 */
#include "recordscreen/windows/frmDisplayWindow.h"

#include "core/lookup/NameForms.h"
#include "core/services/TimerControl.h"
#include "core/services/PortCalls.h"
#include "recordscreen/calendar/RolloverCalendar.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kCalendarCaption = "14 Day Roll Over Window for ";
// The pitch is the cell plus its gap, 105 across and 225 down. The seventh column ends at 120 + 6
// * 1200 + 1095 = 8415, inside the frame's 8580.
constexpr int kCellWidth = 1095, kCellHeight = 1215, kCellPitchX = 1200, kCellPitchY = 1440;
constexpr int kCellsLeft = 120, kCellsTop = 480, kSquare = 135;
constexpr Color kHelpYellow = ui::Rgb(255, 255, 0);
constexpr Color kHelpWhite = ui::Rgb(255, 255, 255);

const char* const kCalendarHelpSquares =
    "Colored squares in this area signify the types of events recorded for this date. Green squares represent "
    "regular infractions. Yellow represents Minor Infractions/Time Outs. Blue is for non-progressive infractions "
    "that only count during the shorter rollover window show with blue digits. A red square indicates that more "
    "than eight events have been recorded for this date and may stand for any of the above.";

}  // namespace

frmDisplayWindow::frmDisplayWindow(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  Design();
  Wire();
}

void frmDisplayWindow::Design() {
  SetCaption(kCalendarCaption);
  SetBorderStyle(ui::kBorderFixedDialog);
  Move(0, 0, 8880, 5760);
  Frame1.Move(120, 60, 8580, 4800);
  static const char* const kHeads[] = {"S", "M", "T", "W", "T", "F", "S"};
  for (int col = 0; col < 7; ++col) {
    ui::Label& head = Label1.Add(col);
    head.SetCaption(kHeads[col]);
    head.SetAlignment(ui::kAlignCenter);
    head.Move(kCellsLeft + col * kCellPitchX, 180, kCellWidth, 255);
  }
  for (int c = 0; c < kCalendarCells; ++c) {
    // Cells run row by row, seven to a week: cell 9 is column 2 of the second row, at left 2520
    // and top 1920.
    const int left = kCellsLeft + (c % 7) * kCellPitchX, top = kCellsTop + (c / 7) * kCellPitchY;
    ui::Frame& cell = Frame2.Add(c);
    cell.Move(left, top, kCellWidth, kCellHeight);
    cell.SetVisible(false);
    ui::Label& day = Label2.Add(c);
    day.SetCaption("00");
    day.Move(left + 60, top + 150, 400, 255);
    day.SetVisible(false);
    for (int k = 0; k < kSquaresPerDay; ++k) {
      // The squares of all cells share one array, eight to a cell, so square 3 of cell 2 has index
      // 19. Draw and Wire use the same formula.
      ui::Label& square = Label3.Add(kSquaresPerDay * c + k);
      const int line = k < 4 ? 1 : 0;  // 0 to 3 on the lower line, right to left
      // Square 0 sits 795 from the cell's left edge and square 3 at 255; squares 4 to 7 repeat
      // these positions on the line above.
      square.Move(left + kCellWidth - 120 - (k % 4 + 1) * (kSquare + 45), top + 480 + line * (kSquare + 45), kSquare,
                  kSquare);
      square.SetVisible(false);
    }
    ui::Label& demerits = Label4.Add(c);
    demerits.Move(left + 60, top + kCellHeight - 300, kCellWidth - 120, 255);
    demerits.SetVisible(false);
  }
  cmdPrint.SetCaption("Print");
  cmdPrint.Move(120, 4980, 1215, 375);
  cmdClose.SetCaption("Close");
  cmdClose.SetCancel(true);
  cmdClose.Move(1455, 4980, 1215, 375);
  chkhelp.SetCaption("help");
  chkhelp.Move(2880, 5040, 735, 255);
  help.SetCaption("Move pointer over item to view help.");
  help.SetBackColor(kHelpYellow);
  help.SetVisible(false);
  help.Move(3720, 4980, 4980, 555);
  help.SetWordWrap(true);
}

void frmDisplayWindow::Wire() {
  // The caption is built from the current record, so the caller must have the right student in it
  // before the window loads.
  OnLoad = [this] {
    CentreOnScreen();
    SetCaption(std::string(kCalendarCaption) + SwappedNameOrder(s_.core.CurrentRecord.Name()) + " - " + s_.core.dt);
    Draw();
  };
  cmdClose.OnClick = [this] { Unload(); };
  cmdPrint.OnClick = [this] { PrintCalendar(); };
  chkhelp.OnClick = [this] { help.SetVisible(chkhelp.Value() == ui::kChecked); };
  // The text is moved into the handler because it is needed long after this call has returned.
  // With the help box unchecked the help line keeps its old text.
  const auto helpOver = [this](ui::Control& c, std::string text) {
    c.OnMouseMove = [this, text = std::move(text)](int, int, int, int) {
      if (chkhelp.Value() == ui::kChecked) help.SetCaption(text);
    };
  };
  helpOver(cmdClose, "Click here or press [Esc] to close this window.");
  helpOver(cmdPrint,
           "Click here to print this calendar.  Please note: some computers do not print this window as displayed. In "
           "particular, the colors of the icons may be wrong.  Watch for an update in the future that will correct "
           "this. ");
  // The frame's background resets the help text once the pointer leaves an item, and movement here
  // also counts as activity for the timer.
  Frame1.OnMouseMove = [this](int, int, int, int) {
    StampLastActivity(s_);
    if (chkhelp.Value() == ui::kChecked) help.SetCaption("Move pointer over object to view help.");
  };
  for (int c = 0; c < kCalendarCells; ++c) {
    helpOver(Label2(c),
             "Dates in current 14 day rollover window. Dates colored blue represent your shorter non-progressive "
             "window.");
    helpOver(Label4(c), "This shows the number of demerits earned for this date.");
    for (int k = 0; k < kSquaresPerDay; ++k) helpOver(Label3(kSquaresPerDay * c + k), kCalendarHelpSquares);
  }
}

void frmDisplayWindow::Draw() {
  const RolloverCalendar cells = BuildRolloverCalendar(s_);
  for (int c = 0; c < kCalendarCells; ++c) {
    const CalendarCell& cell = cells[static_cast<std::size_t>(c)];
    Frame2(c).SetVisible(cell.shown);
    Label2(c).SetVisible(cell.shown);
    Label2(c).SetCaption(cell.dayOfMonth);
    // The colour is set for short-window days and not reset for others, so Draw expects labels
    // still in their designed colour.
    if (cell.shortWindow) Label2(c).SetForeColor(kCalendarNonProg);
    for (int k = 0; k < kSquaresPerDay; ++k) {
      // A square without a colour stands for no event and is hidden.
      const auto& colour = cell.squares[static_cast<std::size_t>(k)];
      ui::Label& square = Label3(kSquaresPerDay * c + k);
      square.SetVisible(colour.has_value());
      if (colour) square.SetBackColor(*colour);
    }
    // A missing count hides the label, while a count of 0 that is present still shows as " 0".
    Label4(c).SetVisible(cell.demerits.has_value());
    if (cell.demerits) Label4(c).SetCaption(" " + std::to_string(*cell.demerits));
  }
}

// PrintForm prints the window as it looks, so the buttons are hidden and the help line turns into
// a white heading with the window's caption. The old help text must be read before it is
// overwritten, and the line's visibility afterwards comes from the check box, since it may have
// been hidden before.
void frmDisplayWindow::PrintCalendar() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&chkhelp, &cmdPrint, &cmdClose}) c->SetVisible(false);
  const std::string text = help.Caption();
  help.SetCaption(Caption());
  help.SetBackColor(kHelpWhite);
  help.SetVisible(true);
  PrintForm();
  for (ui::Control* c : std::initializer_list<ui::Control*>{&chkhelp, &cmdPrint, &cmdClose}) c->SetVisible(true);
  help.SetVisible(chkhelp.Value() == ui::kChecked);
  help.SetBackColor(kHelpYellow);
  help.SetCaption(text);
}

void ShowRolloverCalendar(ProgramState& s) {
  // Nothing opens when WindowToOpen gives no window.
  if (auto* w = WindowToOpen<frmDisplayWindow>(s)) w->ShowModal();
}

}  // namespace kvt
