/*
 * Lets the user page through the queued confirmation slips, mark them to clear, print or postpone,
 * and write the marks back to the queue. Loading the window reads the queue into slips_, and
 * PopulateTheGrid shows the part of it that page_ describes, so grid row r stands for
 * slips_[page_.first + r]. The enabled state of cmdSave doubles as the record of unsaved marks:
 * DoTheDots switches it on, and SavedOrDropped reads it before a page is left. Filling a page can
 * switch it on as well, so the callers of PopulateTheGrid switch it off afterwards. Saving works
 * on the rows of page_ and therefore has to come before the page changes.
 */
#include "printing/confirmations/frmConfirmationManager.h"

#include <sstream>

#include "core/calendar/DayCode.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/windows/WindowNames.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "core/settings/StationRole.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kManagerTitle = "Confirmation Slip Manager";
constexpr const char* kManagerPlace = "ConfirmWindow";
// Row r starts at 480 + r * 360 inside Frame1. Ten rows end at 480 + 3600 = 4080, which still fits
// the frame's height of 4300; a taller row or a higher kSlipRows needs a taller frame.
constexpr int kManagerRowTop = 480;
constexpr int kManagerRowHeight = 360;
constexpr int kInfractionWidth = 2400;

// The status pictures: blank for Clear, then Print, Postpone, printed (red),
// on the two tints the rows alternate between.
Color StatePictureColor(int state) {
  // State 0 falls to the white default. DoTheDots does not use that white for Clear but takes the
  // row's own tint, because odd rows are not white.
  switch (state) {
    case 1: return ui::Rgb(0, 160, 0);
    case 2: return ui::Rgb(230, 180, 0);
    case 3: return ui::Rgb(210, 0, 0);
    default: return ui::Rgb(255, 255, 255);
  }
}
Color RowTint(int row) { return row % 2 == 0 ? ui::Rgb(255, 255, 255) : ui::Rgb(224, 236, 255); }

// A day code that yields no short date leaves the cell empty instead of stopping the page from
// filling.
std::string ShortSlipDate(ProgramState& s, const std::string& dayCode) {
  return ShortDateText(s, DateCode(s, dayCode)).value_or(std::string());
}

}  // namespace

// Design has to run before the handlers are attached: optClear, optPrint and optPostpone index
// vectors that are empty until DesignRow has filled them.
frmConfirmationManager::frmConfirmationManager(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  OnLoad = [this] { QueueLoaded(); };
  OnUnload = [this](int&) { Closing(); };
  cmdNext.OnClick = [this] { NextPressed(); };
  // More raises a click on Next, so both buttons share one path through the save question and the
  // bookkeeping for Back.
  cmdMore.OnClick = [this] { cmdNext.UserClick(); };
  cmdBack.OnClick = [this] { BackPressed(); };
  cmdSave.OnClick = [this] { SavePressed(); };
  cmdExit.OnClick = [this] { ExitPressed(); };
  chkClearAll.OnClick = [this] { ClearAllClicked(); };
  lblStaff.Handle(&ui::Control::OnDblClick, [this](int row) { StaffDoubleClicked(row); });
  lblStudent.Handle(&ui::Control::OnDblClick, [this](int row) { StudentDoubleClicked(row); });
  for (int row = 0; row < static_cast<int>(kSlipRows); ++row) {
    // The numbers 0, 1 and 2 passed here match the characters '0', '1' and '2' that ChoiceOf
    // returns for the same buttons. Change both together.
    optClear(row).OnClick = [this, row] { DoTheDots(row, 0); };
    optPrint(row).OnClick = [this, row] { DoTheDots(row, 1); };
    optPostpone(row).OnClick = [this, row] { DoTheDots(row, 2); };
  }
}

void frmConfirmationManager::Design() {
  SetCaption("Confirmation Slip Print Queue Manager");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, 12600, 6600);
  Label1.SetCaption("Clear, Print, Reprint or Postpone Printing Slips by Changing Settings Here");
  Label1.SetFont(FontSpec{"MS Sans Serif", 9.75, true});
  Label1.Move(120, 60, 9000, 300);
  Frame1.Move(120, 420, 12300, 4300);
  const char* heads[] = {"  Student", "Infraction", "Staff", "Date", "# of Times Printed"};
  const int headLeft[] = {480, 3360, 5640, 7320, 7980};
  for (int n = 0; n < 5; ++n) {
    ui::Label& head = lblHead.Add(n);
    head.SetCaption(heads[n]);
    head.Move(headLeft[n], 220, n == 4 ? 1800 : (n == 3 ? 600 : 1800), 240);
  }
  for (int row = 0; row < static_cast<int>(kSlipRows); ++row) DesignRow(row);
  Label2.SetCaption("Double-click staff name to change spelling.");
  Label2.Move(120, 4800, 4000, 240);
  Label3.SetCaption("Double-click student name to view record.");
  Label3.Move(120, 5040, 4000, 240);
  Label4.SetCaption(
      "If a consequences does not appear it is because there are no students with direct assignments at that level.");
  Label4.SetWordWrap(true);
  Label4.Move(120, 5300, 4300, 480);
  lblMore.SetCaption("Click either [More] or [Next] to view more slips queued for this consequence.");
  lblMore.SetVisible(false);
  lblMore.Move(120, 5820, 6000, 240);
  chkClearAll.SetCaption("Mark all to be cleared");
  chkClearAll.Move(4560, 4800, 2400, 255);
  lblKey.SetCaption("Key:");
  lblKey.Move(9300, 4800, 600, 240);
  const char* keys[] = {"Slips scheduled to be printed", "Slips to be printed at another time",
                        "Slips that have been printed"};
  for (int n = 0; n < 3; ++n) {
    ui::Shape& dot = imgKey.Add(n);
    dot.SetKind(ui::kCircle);
    dot.SetFillStyle(0);
    dot.SetBackStyle(1);
    dot.SetBackColor(RowTint(1));
    // State 0 has no entry in the key, so entry n shows state n + 1: the three dots stand for
    // print, postpone and printed.
    dot.SetFillColor(StatePictureColor(n + 1));
    dot.Move(9300, 5040 + n * 300, 240, 240);
    ui::Label& text = lblKeyText.Add(n);
    text.SetCaption(keys[n]);
    text.Move(9600, 5040 + n * 300, 2900, 240);
  }
  const int buttonsTop = 6000 - 120;
  cmdBack.SetCaption("Back");
  cmdBack.SetEnabled(false);
  cmdBack.Move(4560, 5160, 1000, 375);
  cmdNext.SetCaption("Next");
  cmdNext.Move(5640, 5160, 1000, 375);
  cmdMore.SetCaption("More");
  cmdMore.SetVisible(false);
  cmdMore.Move(6720, 5160, 1000, 375);
  cmdSave.SetCaption("Save Changes");
  cmdSave.SetEnabled(false);
  cmdSave.Move(4560, buttonsTop - 300, 1500, 375);
  cmdExit.SetCaption("Exit");
  cmdExit.SetCancel(true);
  cmdExit.Move(6720, buttonsTop - 300, 1000, 375);
}

void frmConfirmationManager::DesignRow(int row) {
  const int top = kManagerRowTop + row * kManagerRowHeight;
  ui::Label& number = lblRow.Add(row);
  number.SetAlignment(1);
  number.Move(60, top + 40, 360, 240);
  lblStudent.Add(row).Move(480, top + 40, 2800, 240);
  lblInfraction.Add(row).Move(3360, top + 40, kInfractionWidth, 240);
  lblStaff.Add(row).Move(5640, top + 40, 1620, 240);
  lblDate.Add(row).Move(7320, top + 40, 600, 240);
  lblTimes.Add(row).Move(7980, top + 40, 480, 240);
  ui::Frame& choices = fraChoice.Add(row);
  choices.SetBorderStyle(0);
  choices.Move(9240, top, 2780, kManagerRowHeight);
  // The three buttons belong to the row's frame, and their positions count from its corner: a left
  // of 800 here lies at 9240 + 800 = 10040 within Frame1.
  ui::OptionButton& c = choices.Add<ui::OptionButton>("optClear" + std::to_string(row));
  c.SetCaption("Clear");
  c.Move(0, 40, 780, 255);
  ui::OptionButton& p = choices.Add<ui::OptionButton>("optPrint" + std::to_string(row));
  p.SetCaption("Print");
  p.Move(800, 40, 900, 255);
  ui::OptionButton& w = choices.Add<ui::OptionButton>("optPostpone" + std::to_string(row));
  w.SetCaption("Postpone");
  w.Move(1720, 40, 1040, 255);
  // The position in these vectors is the row number, so rows must be designed once each, in rising
  // order from 0.
  clear_.push_back(&c);
  print_.push_back(&p);
  postpone_.push_back(&w);
  ui::Shape& dot = imgState.Add(row);
  dot.SetKind(ui::kCircle);
  dot.SetFillStyle(0);
  dot.SetBackStyle(1);
  dot.Move(12040, top + 40, 200, 200);
  dot.SetVisible(false);
}

// Runs as the load handler, before the window is shown. It settles the window's place first, then
// reads the queue and fills the first page.
void frmConfirmationManager::QueueLoaded() {
  StopTimers(s_);
  ClearGrid();
  if (s_.fs.FileExists(s_.BasePath() + kManagerPlace)) {
    const std::vector<std::string> lines = ReadLines(s_.fs, s_.BasePath() + kManagerPlace);
    std::istringstream place(lines.empty() ? std::string() : lines[0]);
    int top = 0, left = 0;
    // The file holds the top before the left, while Move takes the left first: "120 300" puts the
    // window at left 300, top 120. If two numbers cannot be read, the window stays where Design
    // put it.
    if (place >> top >> left) Move(left, top, Width(), Height());
  } else {
    CentreOnScreen();
  }
  slips_ = LoadSlipQueue(s_, MayDeleteQueueFiles());
  backTo_.reset();
  // The grid was cleared above and remains blank here. ShowConfirmationManager finds Slips() empty
  // after the load and unloads the window.
  if (slips_.empty()) {
    Tell(s_, "Currently there are no Confirmation Slips queued for printing", ui::MsgIcon::Information, kManagerTitle);
    return;
  }
  PopulateTheGrid(PageFrom(slips_, 0, 1));
  // Must follow PopulateTheGrid: a printed slip calls DoTheDots while filling_ is false, which
  // enables Save although the user has changed nothing.
  cmdSave.SetEnabled(false);
}

// The answer is handed to LoadSlipQueue as its second argument. It rests on the main window's
// caption, or on an empty text when that window does not exist.
bool frmConfirmationManager::MayDeleteQueueFiles() const {
  const ui::Form* main = ExistingWindow(s_, kMainWindowName);
  return KnowsEveryStudent(s_, main ? main->Caption() : std::string());
}

void frmConfirmationManager::Closing() {
  // A minimised window reports a negative Top: keep the last good place.
  if (Top() < 0) return;
  // Top goes before Left, the order in which QueueLoaded reads them back.
  ReplaceLines(s_.fs, s_.BasePath() + kManagerPlace, {std::to_string(Top()) + " " + std::to_string(Left())});
}

void frmConfirmationManager::ClearGrid() {
  // While this is set, DoTheDots leaves cmdSave alone, so resetting the buttons does not count as
  // a change by the user.
  filling_ = true;
  for (int row = 0; row < static_cast<int>(kSlipRows); ++row) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblRow(row), &lblStudent(row), &lblInfraction(row),
                                                               &lblStaff(row), &lblDate(row), &lblTimes(row),
                                                               &fraChoice(row), &imgState(row)})
      c->SetVisible(false);
    // The numbering comes from page_, so PopulateTheGrid stores the new page before it clears the
    // grid. With a base of 11, the row at index 2 is numbered 13.
    lblRow(row).SetCaption(std::to_string(page_.base + row));
    optClear(row).SetValue(false);
    optPrint(row).SetValue(false);
    optPostpone(row).SetValue(false);
  }
  chkClearAll.SetValue(ui::kUnchecked);
  filling_ = false;
}

// Stores the page, blanks the grid, then fills as many rows as the page holds. A page without rows
// returns early and leaves the frame's caption and the Next and More buttons as they were.
void frmConfirmationManager::PopulateTheGrid(const SlipPage& page) {
  page_ = page;
  ClearGrid();
  if (page.rows == 0) return;
  const auto width = [this](const std::string& text) {
    return static_cast<int>(host().Metrics()->TextWidth(Font(), text));
  };
  Frame1.SetCaption(slips_[page.first].consequenceName);
  for (int row = 0; row < static_cast<int>(page.rows); ++row) {
    const QueuedSlip& q = slips_[page.first + static_cast<std::size_t>(row)];
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblRow(row), &lblStudent(row), &lblInfraction(row),
                                                               &lblStaff(row), &lblDate(row), &lblTimes(row),
                                                               &fraChoice(row)})
      c->SetVisible(true);
    lblStudent(row).SetCaption("  " + q.student);
    lblInfraction(row).SetCaption(FittedText(q.infraction, lblInfraction(row).Width(), width));
    lblStaff(row).SetCaption(q.staff);
    lblDate(row).SetCaption(ShortSlipDate(s_, q.dayCode));
    lblTimes(row).SetCaption(q.timesPrinted);
    // A slip printed before offers "Reprint", so a count of "2" changes the caption and "0" does
    // not. The button still stands for state '1' either way.
    optPrint(row).SetCaption(Val(q.timesPrinted) > 0 ? "Reprint" : "Print");
    switch (q.state) {
      case '0': optClear(row).SetValue(true); break;
      case '1': optPrint(row).SetValue(true); break;
      case '2': optPostpone(row).SetValue(true); break;
      // No button stands for "printed", so the row gets its red dot with no option selected.
      // ChoiceOf then returns nothing, and SaveQueue keeps the slip's state unless the user picks
      // an option.
      case '3': DoTheDots(row, 3); break;
      default: break;
    }
  }
  cmdMore.SetVisible(page.more);
  lblMore.SetVisible(page.more);
  cmdNext.SetEnabled(!page.last);
}

// Colours the row's dot for a state and marks the page as changed. For state 0 the dot takes the
// row's tint and so blends into it.
void frmConfirmationManager::DoTheDots(int row, int state) {
  ui::Shape& dot = imgState(row);
  dot.SetBackColor(RowTint(row));
  dot.SetFillColor(state == 0 ? RowTint(row) : StatePictureColor(state));
  // The dot follows the student label, so a row without a slip shows none even when
  // ClearAllClicked sets its button.
  dot.SetVisible(lblStudent(row).Visible());
  if (!filling_) cmdSave.SetEnabled(true);
}

std::optional<char> frmConfirmationManager::ChoiceOf(int row) const {
  if (optClear(row).Value()) return '0';
  if (optPrint(row).Value()) return '1';
  if (optPostpone(row).Value()) return '2';
  return std::nullopt;
}

// Gathers the choices of the current page, updates slips_ to match and passes them on to be saved.
// A row without a selected option is still handed over, with an empty choice, while its state in
// slips_ stays untouched.
void frmConfirmationManager::SaveQueue() {
  std::vector<SlipChoice> choices;
  for (int row = 0; row < static_cast<int>(page_.rows); ++row) {
    QueuedSlip& q = slips_[page_.first + static_cast<std::size_t>(row)];
    const std::optional<char> choice = ChoiceOf(row);
    choices.push_back({q.fileName, q.entryCode, choice});
    if (choice) SetSlipState(q, *choice);
  }
  SaveSlipChoices(s_, choices);
  // The state sorts after the name: the page keeps its slips.
  SortSlips(slips_);
  cmdSave.SetEnabled(false);
}

// Asks only when Save is enabled. Both answers let the caller go on; after a No, slips_ still
// holds the earlier states, so those are what the page shows when it is opened again.
bool frmConfirmationManager::SavedOrDropped() {
  if (!cmdSave.Enabled()) return true;
  if (AskYes(s_, "You have not saved your changes. Would you like to do that now?", kManagerTitle)) SaveQueue();
  return true;
}

void frmConfirmationManager::NextPressed() {
  SavedOrDropped();
  // Taken before page_ is replaced, so Back knows which consequence was left. When the next page
  // continues the same consequence, Back returns to that consequence's first page.
  if (page_.rows > 0) backTo_ = slips_[page_.first].consequence;
  PopulateTheGrid(NextPage(slips_, page_));
  cmdBack.SetEnabled(true);
  cmdSave.SetEnabled(false);
}

// Goes back by consequence, not by page: it opens the first page of the one remembered in backTo_.
// Without a remembered consequence, or when no slip of it is left, the page stays as it is.
void frmConfirmationManager::BackPressed() {
  SavedOrDropped();
  lblMore.SetVisible(false);
  cmdMore.SetVisible(false);
  const std::optional<std::size_t> found = backTo_ ? FirstOfConsequence(slips_, *backTo_) : std::nullopt;
  if (!found) return;
  PopulateTheGrid(PageFrom(slips_, *found, 1));
  // The slip just ahead of this consequence belongs to the one before it. If this one starts at
  // index 14, slips_[13] names the next target; at index 0 nothing lies before it, and Back is
  // disabled.
  backTo_ = *found > 0 ? std::optional<char>(slips_[*found - 1].consequence) : std::nullopt;
  cmdBack.SetEnabled(*found > 0);
  cmdSave.SetEnabled(false);
  cmdNext.SetEnabled(true);
}

// Saves, then moves on to the next page, or closes the window when Next is disabled. SaveQueue has
// disabled cmdSave by then, so NextPressed does not ask about saving again.
void frmConfirmationManager::SavePressed() {
  SaveQueue();
  if (cmdNext.Enabled()) {
    cmdNext.UserClick();
  } else {
    Unload();
  }
}

void frmConfirmationManager::ExitPressed() {
  SavedOrDropped();
  Unload();
}

void frmConfirmationManager::ClearAllClicked() {
  const bool all = chkClearAll.Value() == ui::kChecked;
  // This runs over hidden rows too, which does no harm because SaveQueue stops at page_.rows.
  // Unticking the box takes Clear off again but does not bring back an earlier Print or Postpone.
  for (int row = 0; row < static_cast<int>(kSlipRows); ++row) optClear(row).SetValue(all);
}

void frmConfirmationManager::StaffDoubleClicked(int row) {
  // Rows past the end of the page have no slip behind them, and the index below would run beyond
  // the page.
  if (row >= static_cast<int>(page_.rows)) return;
  const QueuedSlip slip = slips_[page_.first + static_cast<std::size_t>(row)];
  const std::optional<std::string> typed =
      AskText(s_, "Enter the new spelling for this staff", kManagerTitle, slip.staff);
  if (!typed || typed->empty()) return;
  const ui::MsgResult all = Ask(
      s_,
      "Would you like to change ALL instances of this name?\r\n\r\nIf you click [Yes] all current and future slips "
      "will use the new spelling.\r\n\r\nIf you click [No] only this slip will use the new spelling.\r\n\r\nClick "
      "[Cancel] to leave spelling as " +
          slip.staff,
      ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, "Change " + slip.staff + " to " + *typed);
  if (all == ui::MsgResult::Cancel) return;
  // Yes passes true and respells the name throughout; No passes false and limits the change to
  // this slip.
  RespellStaff(s_, slip, *typed, all == ui::MsgResult::Yes);
  // The queue read again from its files (the page's unsaved choices go),
  // back on the page of the same consequence.
  const std::string caption = Frame1.Caption();
  slips_ = LoadSlipQueue(s_, MayDeleteQueueFiles());
  backTo_.reset();
  cmdBack.SetEnabled(false);
  PopulateTheGrid(PageFrom(slips_, 0, 1));
  // Off before the loop below, or NextPressed would ask about saving changes that came from
  // filling the page. The loop clicks Next until the frame shows the old caption or Next is
  // disabled, which also sets up Back again.
  cmdSave.SetEnabled(false);
  while (Frame1.Caption() != caption && cmdNext.Enabled()) cmdNext.UserClick();
}

void frmConfirmationManager::StudentDoubleClicked(int row) {
  const std::string name = Trim(lblStudent(row).Caption());
  // A caption without a comma is not taken for a student's name, which also covers the blank
  // captions of unused rows.
  if (name.find(',') == std::string::npos) return;
  // The lookup works through shared registers: the name goes in here, FindStudent runs, and
  // AskAnswer tells whether a student was found.
  s_.core.registers.StudentName = WithoutFirstComma(name);
  FindStudent(s_);
  if (s_.core.registers.AskAnswer == kNoStudent) return;
  OpenWindow(s_, s_.ports.recordScreen.video, ShownStudent(s_));
}

bool ShowConfirmationManager(ProgramState& s) {
  auto* found = WindowToOpen<frmConfirmationManager>(s);
  if (!found) return false;
  frmConfirmationManager& w = *found;
  w.Load();
  // Slips() can be judged only after Load, because the load handler is what reads the queue.
  if (w.Slips().empty()) {
    w.Unload();
    return false;
  }
  w.Show();
  return true;
}

}  // namespace kvt
