/*
 * Lays out the print task manager, fills it from ProgramState and a few files, and passes the
 * ticked choices to RunPrintTasks with itself as the screen the run reports to. Several options
 * are remembered as empty marker files that are created or deleted as a box is clicked. Setting a
 * box from code can raise the same click handler as the user does, so guard flags hold the
 * handlers off while code fills the boxes. Opening goes in a fixed order: Load, the check for a
 * declined repair, the choice of tasks, then Show. The queue is built once and its count is kept
 * in hidden controls.
 */
#include "printing/windows/frmTaskManager.h"

#include <algorithm>
#include <string>

#include "core/lookup/GradeText.h"
#include "core/services/PageHelpers.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/services/Text.h"
#include "core/windows/SharedWindows.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "core/settings/StationRole.h"
#include "printing/clearing/ClearDetentionSlips.h"
#include "printing/reminders/ServeDates.h"
#include "printing/taskmanager/TaskManagerTexts.h"
#include "state/ProgramState.h"
#include "core/windows/WindowNames.h"

namespace kvt {
namespace {

constexpr int kRowHeight = 255;
constexpr int kBoxHeight = 240;
constexpr int kReminderRowHeight = 690;
constexpr int kReminderTop = 240;
constexpr int kWeekDaysLeft = 2460;   // right of the widest date, "Wednesday, Sep. 30"
constexpr int kWeekDaysWidth = 1440;  // "S M T W T F S " in the fixed-pitch face
constexpr int kWeekDaysDrop = 45;
constexpr int kHelpMargin = 300;
constexpr int kUseDays = 8;  // UseDay(8): "Same Day OK"
// While SortByGrade carries this caption its click handler does nothing; Loading uses it to tick
// the box without touching the file.
constexpr const char* kHold = "hold";
constexpr const char* kAdvisorCaption = "  Print Advisor on list";
constexpr const char* kRollCaption = "       Print Roll on list";

void Place(ui::Control& c, int left, int top, int width, int height) { c.Move(left, top, width, height); }

// The presence of the file is the setting, so an existing one is left as it is and a new one is
// empty.
void Touch(ProgramState& s, const std::string& file) {
  if (!s.fs.FileExists(file)) WriteAll(s.fs, file, "");
}
void Remove(ProgramState& s, const std::string& file) {
  if (s.fs.FileExists(file)) s.fs.Kill(file);
}

bool Ticked(const ui::CheckBox& box) { return box.Value() == ui::kChecked; }
int Tick(bool on) { return on ? ui::kChecked : ui::kUnchecked; }

// The name is joined on without a separator, so SharedFolder() has to bring its own.
std::string LunchMarker(const ProgramState& s) { return s.core.sharing.SharedFolder() + "LunchAsAdvisor"; }

// The position is both the index of the UseDay box and the digit stored in a reminder's days: 1 is
// Sunday, 7 is Saturday, 0 no reminder and 8 the same day.
constexpr const char* kDayNames[] = {"No Reminder", "Sundays",  "Mondays",  "Tuesdays",   "Wednesdays",
                                     "Thursdays",   "Fridays",  "Saturdays", "Same Day OK"};

}  // namespace

// Layout comes before wiring, so the starting values set in the two design steps reach no handler.
// The two completing flags are passed by reference and are members because the handlers go on
// using them after the constructor ends.
frmTaskManager::frmTaskManager(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  DesignReminders();
  WireOptions();
  WireIncludeAll(Check1, kGradeBoxes, completingGrades_);
  WireIncludeAll(IncludeStage, 7, completingStages_);
  WireReminders();
  WireHelp();
  OnLoad = [this] { Loading(); };
  OnActivate = [this] {
    optByRoll.SetTabStop(false);
    SetSimplex(s_, host().printer());
  };
  OnUnload = [this](int&) { Unloading(); };
  Command1.OnClick = [this] { PrintTasks(); };
  // Cancel goes through Unloading too, so the grade boxes are saved even when nothing is printed.
  Command2.OnClick = [this] { Unload(); };
}

void frmTaskManager::Design() {
  SetCaption("Print Task Manager");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, kTaskManagerWidth, kTaskManagerHeight);

  Frame3.SetCaption("Detention Slips");
  Place(Frame3, 120, 120, 3600, 1200);
  chkSlips.SetCaption("Print Report to Detention Slips");
  chkSlips.SetValue(ui::kChecked);
  Place(chkSlips, 120, 240, 3000, kBoxHeight);
  optByRoll.SetCaption("A-Day - by Roll");
  optByRoll.SetValue(true);
  Place(optByRoll, 240, 540, 1560, kBoxHeight);
  Option2.SetCaption("B-Day - by Advisor");
  Place(Option2, 1800, 540, 1740, kBoxHeight);
  chkLunchAsAdvisor.SetCaption(kAdvisorCaption);
  Place(chkLunchAsAdvisor, 240, 840, 3240, kBoxHeight);
  Place(SlipsDone, 3240, 240, 240, 240);
  SlipsDone.SetVisible(false);

  Frame4.SetCaption("Attendance Lists");
  Place(Frame4, 120, 1420, 3600, 900);
  chkAttendance.SetCaption("Print Attendance Lists");
  chkAttendance.SetValue(ui::kChecked);
  Place(chkAttendance, 120, 240, 2400, kBoxHeight);
  Label1.SetCaption("Copies:");
  Place(Label1, 2520, 270, 600, 210);
  NumLists.SetText("2");
  Place(NumLists, 3120, 220, 360, 285);
  Place(SortByGrade, 120, 560, 240, kBoxHeight);
  Label4.SetCaption("Sorted by Grade");
  Place(Label4, 400, 580, 1800, 210);
  Place(AttendanceDone, 2400, 560, 240, 240);
  AttendanceDone.SetVisible(false);

  Frame2.SetCaption("Contact Home Requests");
  Place(Frame2, 120, 2420, 3600, 900);
  chkCallHome.SetCaption("Print Contact Home Requests");
  Place(chkCallHome, 120, 240, 3000, kBoxHeight);
  optContactsYes.SetCaption("approx N requests");
  optContactsYes.SetValue(true);
  Place(optContactsYes, 360, 500, 3120, kBoxHeight);
  optContactClear.SetCaption("Clear list and print later. ");
  Place(optContactClear, 360, 520 + kRowHeight, 3120, kBoxHeight);
  // Replaces the 900 given above: the second option ends at 520 + 255 + 240 = 1015 and would be
  // cut off.
  Frame2.SetHeight(1080);
  Place(CallHomeDone, 3240, 240, 240, 240);
  CallHomeDone.SetVisible(false);

  Frame7.SetCaption("Include These Grades:");
  Place(Frame7, 120, 3600, 3600, 2200);
  ui::CheckBox& allGrades = Check1.Add(0);
  allGrades.SetCaption("Include All Grades");
  Place(allGrades, 120, 240, 2400, kBoxHeight);
  allGrades.SetVisible(false);
  for (int i = 1; i <= kGradeBoxes; ++i) {
    ui::CheckBox& box = Check1.Add(i);
    box.SetCaption("Include Grades");
    box.SetValue(ui::kChecked);
    // Three boxes to a row, below the row of box 0. Box 5 gets column 4 % 3 = 1, left 1270, and
    // row 1 + 4 / 3 = 2, top 750. Box 13 falls in row 5, which leaves row 6 for the label.
    Place(box, 120 + ((i - 1) % 3) * 1150, 240 + kRowHeight * (1 + (i - 1) / 3), 1150, kBoxHeight);
    box.SetVisible(false);
  }
  Label5.SetCaption("Uncheck any grade level boxes above that you do not want to print at this time.");
  Label5.SetWordWrap(true);
  Place(Label5, 120, 240 + kRowHeight * 6, 3360, 390);

  Frame1.SetCaption("Automatic Reports");
  Place(Frame1, 3840, 120, 3570, 2400);
  chkAutoRpt.SetCaption("Print Automatic 30 Day Reports for:");
  chkAutoRpt.SetValue(ui::kChecked);
  Place(chkAutoRpt, 120, 240, 3000, kBoxHeight);
  Place(AutoDone, 3240, 240, 240, 240);
  AutoDone.SetVisible(false);
  for (int i = 0; i <= 7; ++i) {
    ui::CheckBox& box = chkStage.Add(i);
    box.SetCaption("Stage");
    // Box 0 would land on chkAutoRpt at row 0, so it shares the place of box 1. It stays hidden;
    // Loading shows only boxes 1 to 7.
    Place(box, 360, 240 + kRowHeight * std::max(i, 1), 3090, kBoxHeight);
    box.SetVisible(false);
  }

  Frame6.SetCaption("Include These Consequences:");
  Place(Frame6, 3840, 2620, 3570, 2960);
  ui::CheckBox& allStages = IncludeStage.Add(0);
  allStages.SetCaption("Include All Stages");
  Place(allStages, 120, 240, 2400, kBoxHeight);
  // Hidden means the row has not been changed; PrintTasks reads this visibility for the batch
  // warning.
  allStages.SetVisible(false);
  for (int i = 1; i <= 7; ++i) {
    ui::CheckBox& box = IncludeStage.Add(i);
    box.SetCaption("Include Stage");
    box.SetValue(ui::kChecked);
    Place(box, 120, 240 + kRowHeight * i, 3330, kBoxHeight);
    box.SetVisible(false);
  }
  chkIncludeAminConfirmation.SetCaption("Include Admin. Assign. Confirmations");
  chkIncludeAminConfirmation.SetValue(ui::kChecked);
  Place(chkIncludeAminConfirmation, 120, 240 + kRowHeight * 8, 3330, kBoxHeight);
  Label6.SetCaption("Uncheck any consequence boxes above that you do not want to print at this time.");
  Label6.SetWordWrap(true);
  Place(Label6, 120, 240 + kRowHeight * 9, 3330, 390);

  Command1.SetCaption("Print Tasks");
  Place(Command1, 3840, 5640, 1695, 375);
  Command2.SetCaption("Cancel");
  Command2.SetCancel(true);
  Place(Command2, 5715, 5640, 1695, 375);
  chkhelp.SetCaption("help");
  Place(chkhelp, 120, 5880, 800, kBoxHeight);
  help.SetCaption("Move your pointer over an object on this window to view help.");
  help.SetWordWrap(true);
  help.SetBorderStyle(1);
  Place(help, 120, 6060, kTaskManagerWidth - kHelpMargin, 1300);
  help.SetVisible(false);
  // These two are storage, not display: ListDone tells BuildWorkingList that the queue exists and
  // ListCounter keeps its line count.
  ListDone.SetVisible(false);
  ListCounter.SetVisible(false);
}

// Each of the seven rows stacks title, date and prefix at 0, 225 and 465 below its top; row 3
// starts at 240 + 2 * 690 = 1620. Everything in a row stays hidden until FillConsequences finds a
// reminder to show there.
void frmTaskManager::DesignReminders() {
  Frame5.SetCaption("Date To Be Served Reminder");
  Place(Frame5, 7560, 120, 3960, 5880);
  for (int n = 1; n <= 7; ++n) {
    const int top = kReminderTop + (n - 1) * kReminderRowHeight;
    Place(TitleCons.Add(n), 120, top, 3720, 225);
    ui::OptionButton& date = OptionCons.Add(n);
    Place(date, 120, top + 225, 2400, kBoxHeight);
    // A label draws from its top while the option centres its text: the
    // letters start lower by that much to sit on the date's line. A
    // fixed-pitch face keeps each day in its column from row to row.
    ui::Label& days = WeekDays.Add(n);
    days.SetFont(FontSpec{"Courier New", FontSpec{}.size});
    Place(days, kWeekDaysLeft, top + 225 + kWeekDaysDrop, kWeekDaysWidth, 225);
    Place(Prefix.Add(n), 360, top + 465, 3480, 225);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TitleCons(n), &date, &days, &Prefix(n)})
      c->SetVisible(false);
  }
  const int buttons = kReminderTop + 7 * kReminderRowHeight + 60;
  cmdAddDay.SetCaption("+ Date");
  Place(cmdAddDay, 120, buttons, 1200, 375);
  // The three buttons act on a chosen row, so they stay disabled until a date option is clicked.
  cmdAddDay.SetEnabled(false);
  cmdSubDay.SetCaption("- Date");
  Place(cmdSubDay, 1380, buttons, 1200, 375);
  cmdSubDay.SetEnabled(false);
  cmdEdit.SetCaption("Edit");
  Place(cmdEdit, 2640, buttons, 1200, 375);
  cmdEdit.SetEnabled(false);

  // The top of 0 is provisional; EditRow places the frame beside the row being edited.
  Place(EditFrame, 120, 0, 3720, 2300);
  EditFrame.SetVisible(false);
  for (int d = 0; d <= kUseDays; ++d) {
    ui::CheckBox& box = UseDay.Add(d);
    box.SetCaption(kDayNames[d]);
    if (d == 0) {
      Place(box, 120, 240, 1700, kBoxHeight);
    } else if (d == kUseDays) {
      Place(box, 1900, 240, 1700, kBoxHeight);
    } else {
      Place(box, 120 + ((d - 1) % 2) * 1780, 240 + kRowHeight * (1 + (d - 1) / 2), 1700, kBoxHeight);
    }
  }
  PrefixText.SetText("Serve this consequence on:");
  Place(PrefixText, 120, 1320, 3480, 285);
  cmdSave.SetCaption("Save");
  Place(cmdSave, 120, 1740, 1600, 375);
  cmdApply.SetCaption("Apply");
  Place(cmdApply, 2000, 1740, 1600, 375);
  // A hidden flag: while it is ticked, UseDayClicked ignores the changes made by code.
  HoldCheck.SetVisible(false);
}

void frmTaskManager::WireOptions() {
  optByRoll.OnClick = [this] { chkLunchAsAdvisor.SetCaption(kAdvisorCaption); };
  Option2.OnClick = [this] {
    chkLunchAsAdvisor.SetCaption(kRollCaption);
    // Going back to A-Day leaves this file in place.
    Touch(s_, "AdayBday");
  };
  chkLunchAsAdvisor.OnClick = [this] {
    if (Ticked(chkLunchAsAdvisor)) {
      Touch(s_, LunchMarker(s_));
    } else {
      Remove(s_, LunchMarker(s_));
    }
  };
  SortByGrade.OnClick = [this] {
    if (SortByGrade.Caption() == kHold) return;
    if (Ticked(SortByGrade)) {
      Touch(s_, "SortByGrade.dat");
    } else {
      Remove(s_, "SortByGrade.dat");
    }
  };
  chkAutoRpt.OnClick = [this] { StageBoxes(); };
  // The window may be at its narrow or its wide size, so the help label takes its width from the
  // current one. The new height calls for centring the window vertically again.
  chkhelp.OnClick = [this] {
    const bool on = Ticked(chkhelp);
    SetHeight(on ? kTaskManagerHelpHeight : kTaskManagerHeight);
    help.SetWidth(Width() - kHelpMargin);
    help.SetVisible(on);
    SetTop((ScreenHeight() - Height()) / 2);
  };
  // The list is cleared at the click, not during the print run, so a later Cancel comes too late.
  // The controls then go to the same state Loading gives them when there are no requests.
  optContactClear.OnClick = [this] {
    ClearContactHome(s_);
    chkCallHome.SetValue(ui::kUnchecked);
    chkCallHome.SetEnabled(false);
    optContactsYes.SetCaption(ContactHomeCaption(0));
    optContactsYes.SetEnabled(false);
    optContactClear.SetVisible(false);
  };
}

// Box 0 ticks its whole row and hides; any other box shows box 0 again,
// unticked, so box 0 is showing while the row is incomplete.
void frmTaskManager::WireIncludeAll(ui::ControlArray<ui::CheckBox>& row, int last, bool& completing) {
  row.Handle(&ui::CheckBox::OnClick, [&row, last, &completing](int index) {
    // Drops the clicks that the SetValue calls below raise themselves; without it, ticking the row
    // would bring box 0 straight back.
    if (completing) return;
    ui::CheckBox& all = row(0);
    if (index != 0) {
      // Ticking a box counts as a change just as unticking does: the other boxes are not looked
      // at, so box 0 stays until it is clicked.
      all.SetVisible(true);
      completing = true;
      all.SetValue(ui::kUnchecked);
      completing = false;
      return;
    }
    if (!Ticked(all)) return;
    completing = true;
    for (int i = 1; i <= last; ++i) row(i).SetValue(ui::kChecked);
    completing = false;
    // Box 0 keeps its tick while hidden, whereas a fresh window has it hidden and unticked. Its
    // visibility, not its tick, shows whether the row is complete.
    all.SetVisible(false);
  });
}

// A stage box can be used only while the reports are switched on and the stage has a title. The
// ticks themselves are not changed, so switching the reports off and on again keeps the selection.
void frmTaskManager::StageBoxes() {
  const auto& table = s_.core.site.ConsequenceTable;
  for (int i = 1; i <= 7; ++i)
    chkStage(i).SetEnabled(Ticked(chkAutoRpt) && !table[static_cast<std::size_t>(i)][0].empty());
}

// The order matters: the stage captions must be set before FillConsequences copies them into the
// reminder rows, and the window gets its width before it is centred. A declined repair ends the
// loading early, and OpenTaskManager then closes the window.
void frmTaskManager::Loading() {
  CoreState& c = s_.core;
  repairDeclined_ = false;
  SetSimplex(s_, host().printer());
  const std::string& grades = c.kvt.GradeCodes;
  // One character of GradeCodes is one grade, so "789" shows boxes 1 to 3. Codes past the
  // thirteenth get no box.
  for (int i = 1; i <= kGradeBoxes && static_cast<std::size_t>(i) <= grades.size(); ++i) {
    ui::CheckBox& box = Check1(i);
    box.SetValue(ui::kChecked);
    box.SetVisible(true);
    box.SetCaption(GradeTextOf(s_, std::string(1, grades[static_cast<std::size_t>(i - 1)])));
  }
  if (s_.printing.TrackModeOn) {
    // Boxes 8 to 10 become Track A, B and C, replacing any grade caption set above; box 9 gives
    // 'A' + 1, which is B.
    for (int i = 8; i <= 10; ++i) {
      Check1(i).SetVisible(true);
      Check1(i).SetCaption(std::string("Track ") + static_cast<char>('A' + i - 8));
    }
    // The saved ticks are applied in track mode only; otherwise the boxes shown start ticked.
    const std::vector<int> kept = ReadGradeBoxes(s_);
    for (std::size_t i = 0; i < kept.size(); ++i) Check1(static_cast<int>(i) + 1).SetValue(kept[i]);
  }
  if (s_.fs.FileExists("SortByGrade.dat")) {
    SortByGrade.SetCaption(kHold);
    SortByGrade.SetValue(ui::kChecked);
    SortByGrade.SetCaption("");
  }
  // A "yes" anywhere in the setting is enough, in lower case. The box is disabled again below when
  // the list has no requests.
  chkCallHome.SetEnabled(c.site.CallHomeOn.find("yes") != std::string::npos);
  NumLists.SetText(std::to_string(c.site.AttendanceCopies));
  const auto width = [this](const std::string& text) { return host().Metrics()->TextWidth(Font(), text); };
  for (int i = 1; i <= 7; ++i) {
    const std::string& title = c.site.ConsequenceTable[static_cast<std::size_t>(i)][0];
    // A stage without a title has no consequence to offer, so both of its boxes stay hidden.
    if (title.empty()) continue;
    chkStage(i).SetCaption(StageCaption(i, title, width, true));
    IncludeStage(i).SetCaption(StageCaption(i, title, width, false));
    IncludeStage(i).SetVisible(true);
    chkStage(i).SetVisible(true);
    // Bit i of the mask belongs to stage i, and bit 0 to no box: a mask of 10, binary 1010, ticks
    // stages 1 and 3.
    chkStage(i).SetValue(Tick((c.kvt.AutoReportMask >> i) & 1));
  }
  StageBoxes();
  if (s_.fs.FileExists(kReminderFile)) {
    SetWidth(kTaskManagerWideWidth);
    // False means the user declined the repair; the flag carries that to OpenTaskManager, since
    // OnLoad returns nothing.
    if (!FillConsequences()) {
      repairDeclined_ = true;
      return;
    }
  } else {
    SetWidth(kTaskManagerWidth);
  }
  CentreOnScreen();
  if (c.kvt.AutoReportMask == 0) chkAutoRpt.SetValue(ui::kUnchecked);
  const long requests = ContactHomeCount(s_);
  optContactsYes.SetCaption(ContactHomeCaption(requests));
  if (requests == 0) {
    chkCallHome.SetEnabled(false);
    optContactsYes.SetEnabled(false);
    optContactClear.SetVisible(false);
  }
  // The file is already there when the click handler calls Touch, so loading the setting does not
  // alter it.
  if (s_.fs.FileExists(LunchMarker(s_))) chkLunchAsAdvisor.SetValue(ui::kChecked);
}

void frmTaskManager::Unloading() {
  std::vector<int> boxes;
  // Hidden boxes are written as well, so that the line number in the file stays equal to the box
  // number.
  for (int i = 1; i <= kGradeBoxes; ++i) boxes.push_back(Check1(i).Value());
  WriteGradeBoxes(s_, boxes);
  // The timer is started again only if it was running before, and only if the main window still
  // exists.
  if (!s_.core.WebTimerWasOn) return;
  if (ui::Form* main = ExistingWindow(s_, kMainWindowName))
    if (auto* timer = main->FindAs<ui::Timer>("WebTimer")) timer->SetEnabled(true);
}

QueueOptions frmTaskManager::Options() const {
  QueueOptions o;
  // Slot 0 holds the tick of the "Include All" box and the slots after it the boxes themselves, so
  // the arrays need 14 and 8 places.
  for (int i = 0; i <= kGradeBoxes; ++i) o.grades[static_cast<std::size_t>(i)] = Ticked(Check1(i));
  for (int i = 0; i <= 7; ++i) o.stages[static_cast<std::size_t>(i)] = Ticked(IncludeStage(i));
  o.slips = Ticked(chkSlips);
  o.byRoll = optByRoll.Value();
  o.otherStaff = Ticked(chkLunchAsAdvisor);
  o.sortByGrade = Ticked(SortByGrade);
  const ui::Form* main = ExistingWindow(s_, kMainWindowName);
  // Without a main window an empty caption is passed.
  o.knowsEveryStudent = KnowsEveryStudent(s_, main ? main->Caption() : std::string());
  return o;
}

AttendanceOptions frmTaskManager::ListOptions() const {
  AttendanceOptions o;
  o.byRoll = optByRoll.Value();
  // Ends at the first hidden box: with boxes 1 to 4 showing and 5 hidden, four entries are passed
  // on. Unticked boxes go along with their state.
  for (int i = 1; i <= kGradeBoxes && Check1(i).Visible(); ++i) o.gradeBoxes.push_back({Check1(i).Caption(), Ticked(Check1(i))});
  return o;
}

long frmTaskManager::BuildWorkingList() {
  if (!ListDone.Value()) {
    // Set before the queue is built, so a second call made meanwhile does not start another build.
    // Boxes changed after this point no longer affect the queue of this opening.
    ListDone.SetValue(true);
    ListCounter.SetCaption(std::to_string(BuildQueue(s_, Options()).lines));
  }
  return static_cast<long>(Val(ListCounter.Caption()));
}

void frmTaskManager::TaskStarted(PrintTaskKind task) {
  // Indexed by the value of PrintTaskKind, so the pictures must stand in the order of that enum.
  ui::Image* done[] = {&SlipsDone, &AttendanceDone, &CallHomeDone, &AutoDone};
  done[static_cast<int>(task)]->SetVisible(true);
}

void frmTaskManager::PrintTasks() {
  PrintRunChoices choices;
  // Box 0 shows once a stage box has been changed, which suggests printing in batches. The grade
  // row is not considered.
  choices.batchWarning = IncludeStage(0).Visible();
  choices.slips = Ticked(chkSlips);
  choices.attendance = Ticked(chkAttendance);
  choices.callHome = Ticked(chkCallHome);
  choices.autoReports = Ticked(chkAutoRpt);
  choices.copies = NumLists.Text();
  // The window closes only when the run returns true; otherwise it stays open with its choices.
  if (RunPrintTasks(s_, choices, *this)) Unload();
}

// The reminder rows.

bool frmTaskManager::FillConsequences() {
  // Refreshes s_.printing.reminders, which the rows below are drawn from. After an edit this call
  // also brings back the rows EditRow hid.
  if (!FillReminders(s_)) return false;
  for (int n = 1; n <= 7; ++n) {
    const ServeDateReminder& r = s_.printing.reminders[static_cast<std::size_t>(n)];
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TitleCons(n), &OptionCons(n), &WeekDays(n), &Prefix(n)})
      c->SetVisible(r.shown);
    if (!r.shown) continue;
    // Takes the caption already cut to width for the automatic reports, so Loading has to set that
    // one first.
    TitleCons(n).SetCaption(chkStage(n).Caption());
    Prefix(n).SetCaption(r.prefix);
    WeekDays(n).SetCaption(WeekDaysText(r.days));
    OptionCons(n).SetCaption(r.hasDate ? ServeDateCaption(r.date) : kNoReminder);
  }
  return true;
}

void frmTaskManager::WireReminders() {
  OptionCons.Handle(&ui::OptionButton::OnClick, [this](int row) {
    chosenRow_ = row;
    // The comma tells a dated row from one without a date: "Wednesday, Sep. 30" has one. A change
    // to the wording of ServeDateCaption or kNoReminder has to keep that difference.
    const bool dated = HoldsChar(OptionCons(row).Caption(), ',');
    cmdAddDay.SetEnabled(dated);
    cmdSubDay.SetEnabled(dated);
    cmdEdit.SetEnabled(true);
  });
  // Shifts the date held in s_.printing.reminders by whole days and redraws just that caption.
  // Nothing happens without a chosen row or without a date.
  const auto move = [this](long days) {
    if (chosenRow_ == 0) return;
    ServeDateReminder& r = s_.printing.reminders[static_cast<std::size_t>(chosenRow_)];
    if (!r.hasDate) return;
    r.date = AddDays(r.date, days);
    OptionCons(chosenRow_).SetCaption(ServeDateCaption(r.date));
  };
  cmdAddDay.OnClick = [move] { move(1); };
  cmdSubDay.OnClick = [move] { move(-1); };
  cmdEdit.OnClick = [this] {
    if (chosenRow_ != 0) EditRow(chosenRow_);
  };
  UseDay.Handle(&ui::CheckBox::OnClick, [this](int index) { UseDayClicked(index); });
  cmdSave.OnClick = [this] { SaveRow(); };
  cmdApply.OnClick = [this] {
    EditFrame.SetVisible(false);
    editingRow_ = 0;
    FillConsequences();
  };
}

// Fills the editor from the stored reminder while HoldCheck is ticked, because UseDayClicked would
// otherwise rearrange the boxes halfway through. The other rows' titles, dates and prefixes are
// hidden to make room for the frame.
void frmTaskManager::EditRow(int row) {
  HoldCheck.SetValue(ui::kChecked);
  for (int n = 1; n <= 7; ++n) {
    if (n == row) continue;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&OptionCons(n), &Prefix(n), &TitleCons(n)})
      c->SetVisible(false);
  }
  editingRow_ = row;
  // The frame is 2300 high, so it opens below the date in rows 1 to 3 and above the title from row
  // 4 on. Row 4 has its title at 2310, which puts the frame at 10; for row 3, at 1620, the same
  // sum would be negative.
  const int top = row <= 3 ? OptionCons(row).Top() + OptionCons(row).Height() : TitleCons(row).Top() - EditFrame.Height();
  EditFrame.SetTop(top);
  EditFrame.SetCaption("Edit Consequence #" + std::to_string(row));
  const ServeDateReminder& r = s_.printing.reminders[static_cast<std::size_t>(row)];
  PrefixText.SetText(r.prefix);
  const bool none = !HasDateReminder(r.days);
  UseDay(0).SetValue(Tick(none));
  // Each digit in days is one box: "246" ticks Mondays, Wednesdays and Fridays.
  for (int d = 1; d <= kUseDays; ++d) UseDay(d).SetValue(Tick(!none && HoldsChar(r.days, static_cast<char>('0' + d))));
  UseDay(kUseDays).SetEnabled(!none);
  EditFrame.SetVisible(true);
  HoldCheck.SetValue(ui::kUnchecked);
}

// Keeps two rules after each click: No Reminder is ticked exactly when no weekday is, and Same Day
// OK can be ticked only along with a weekday. HoldCheck is ticked meanwhile so that the
// corrections do not call this method again.
void frmTaskManager::UseDayClicked(int index) {
  if (Ticked(HoldCheck)) return;
  HoldCheck.SetValue(ui::kChecked);
  ui::CheckBox& none = UseDay(0);
  ui::CheckBox& sameDay = UseDay(kUseDays);
  if (index == 0) {
    for (int d = 1; d <= kUseDays; ++d) UseDay(d).SetValue(ui::kUnchecked);
    sameDay.SetEnabled(false);
  } else if (Ticked(UseDay(index))) {
    none.SetValue(ui::kUnchecked);
    sameDay.SetEnabled(true);
  }
  bool anyWeekday = false;
  // Box 8 is left out on purpose of the rule: Same Day OK alone does not make a reminder.
  for (int d = 1; d <= 7; ++d) anyWeekday |= Ticked(UseDay(d));
  if (!anyWeekday) none.SetValue(ui::kChecked);
  // Unticking Mondays when only it and Same Day OK were ticked leads here: No Reminder has just
  // been ticked, so Same Day OK is cleared and disabled.
  if (Ticked(none) && Ticked(sameDay)) {
    sameDay.SetValue(ui::kUnchecked);
    sameDay.SetEnabled(false);
  }
  HoldCheck.SetValue(ui::kUnchecked);
}

void frmTaskManager::SaveRow() {
  if (editingRow_ == 0) return;
  std::array<bool, 9> boxes{};
  // Slot 0 stays false; no reminder is expressed by having no day set.
  for (int d = 1; d <= kUseDays; ++d) boxes[static_cast<std::size_t>(d)] = Ticked(UseDay(d));
  // On a refusal the editor stays open with its entries, so the user can correct them and save
  // again.
  if (!SaveReminder(s_, editingRow_, DaysFromBoxes(boxes), PrefixText.Text())) {
    Tell(s_, kQuoteRefused);
    return;
  }
  EditFrame.SetVisible(false);
  editingRow_ = 0;
  FillConsequences();
}

void frmTaskManager::WireHelp() {
  const auto tell = [this](const std::string& name) {
    if (Ticked(chkhelp)) help.SetCaption(TaskManagerHelpText(name));
  };
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &Command2, &chkSlips, &Frame3, &chkAttendance, &Frame4, &Command1, &Frame5, &optByRoll, &Option2, &Label1,
           &NumLists, &chkCallHome, &Frame2, &optContactsYes, &optContactClear, &Frame1, &Frame7, &Frame6}) {
    // Copied into the handler by value, because the loop variable is gone by the time the mouse
    // moves.
    const std::string name = c->Name();
    c->OnMouseMove = [tell, name](int, int, int, int) { tell(name); };
  }
  // The window's own handler puts the general hint back when the pointer is over the bare form.
  OnMouseMove = [tell](int, int, int, int) { tell(kName); };
}

// Opening from the main window.

void OpenTaskManager(ProgramState& s, TaskManagerOpening how) {
  auto* w = WindowToOpen<frmTaskManager>(s);
  if (!w) return;
  // Loading sets the repair flag and some of the task boxes, so both the check and the changes
  // below have to follow it.
  w->Load();
  if (w->RepairDeclined()) {
    w->Unload();
    return;
  }
  // The slips button keeps the ticks as loaded. The other two leave one task ticked, attendance
  // lists or automatic reports, even if Loading had unticked the reports.
  if (how != TaskManagerOpening::DetentionSlips) {
    const bool attendance = how == TaskManagerOpening::AttendanceLists;
    w->chkSlips.SetValue(ui::kUnchecked);
    w->chkAttendance.SetValue(Tick(attendance));
    w->chkCallHome.SetValue(ui::kUnchecked);
    w->chkAutoRpt.SetValue(Tick(!attendance));
  }
  w->Show();
}

// If the window is already running, its ListDone flag makes this return the stored count instead
// of queueing again. Without a window the count is 0.
long BuildWorkingList(ProgramState& s) {
  auto* w = WindowToOpen<frmTaskManager>(s);
  if (!w) return 0;
  w->Load();
  return w->BuildWorkingList();
}

}  // namespace kvt
