/*
 * Sets up the list of times the entry window offers, either from thirteen class-period boxes or
 * from a first time, a last time and an interval. Step 1 picks the method and step 2 edits it; the
 * controls themselves hold the settings, so Boxes, Interval and InPeriodsMode read them back
 * whenever they are needed. Populate turns them into lines, stores them and refreshes the entry
 * window if that is loaded. Step 2's "Next" goes on to the location window just when Populate
 * succeeds. When a times file exists already, Loading shows its settings as the starting point.
 */
#include "entry/tnl/frmTimeLocation.h"

#include <memory>

#include "core/services/UserTalk.h"
#include "core/services/PortCalls.h"
#include "entry/lines/TimesAndLocations.h"
#include "entry/tnl/TnlHelpPane.h"
#include "entry/tnl/frmEditLocations.h"
#include "entry/windows/frmInfractions.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kTnlRed = ui::Rgb(255, 0, 0);
constexpr Color kTnlBlue = ui::Rgb(0, 0, 255);
constexpr Color kTnlBlack = ui::Rgb(0, 0, 0);
// In the order of the optTimeByClock buttons: index 0 is 60 minutes, 1 is 30 and 2 is 15. The
// captions in DesignStep2 must keep the same order.
constexpr int kTnlIntervals[3] = {60, 30, 15};
constexpr const char* kExistingCaption = "Use Pre-Existing table ";

// The colour follows the caption, not the box's index, because Lunch and Home Room move between
// boxes.
Color TnlPeriodColor(const std::string& caption) {
  return caption == kLunchPeriod ? kTnlRed : caption == kHomeRoomPeriod ? kTnlBlue : kTnlBlack;
}

// The left and top edges count as inside, the right and bottom ones do not: shpLunch at left 3240
// with width 1680 covers x from 3240 to 4919.
bool TnlInside(const ui::Control& c, int x, int y) {
  return x >= c.Left() && x < c.Left() + c.Width() && y >= c.Top() && y < c.Top() + c.Height();
}

}  // namespace

frmTimeLocation::frmTimeLocation(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  // The design steps come first: DesignStep2 creates the interval buttons and period boxes that
  // the help texts and handlers below attach to. Values it sets also find no handler in place yet.
  Design();
  DesignStep2();
  WireHelp();
  OnLoad = [this] { Loading(); };
  optUsePeriods.OnClick = [this] { ChoosePeriods(); };
  optByTime.OnClick = [this] { ChooseClock(); };
  // The existing table needs no further choice, since Loading has already put its settings into
  // step 2.
  TimeTableExists.OnClick = [this] { cmdNext1.SetEnabled(true); };
  // Both steps fill the same rectangle, so one frame has to be hidden when the other is shown.
  cmdNext1.OnClick = [this] {
    fraStep1.SetVisible(false);
    fraStep2.SetVisible(true);
    cmdBack1.SetVisible(true);
  };
  cmdBack1.OnClick = [this] {
    fraStep2.SetVisible(false);
    fraStep1.SetVisible(true);
  };
  optByPeriod.OnClick = [this] { ShowClockFrames(false); };
  for (int i = 0; i < 3; ++i) optTimeByClock(i).OnClick = [this] { ChooseInterval(); };
  StartMinus.OnClick = [this] { Step(StartTime, false); };
  StartPlus.OnClick = [this] { Step(StartTime, true); };
  EndMinus.OnClick = [this] { Step(EndTime, false); };
  EndPlus.OnClick = [this] { Step(EndTime, true); };
  cmdLunchUp.OnClick = [this] { MoveBox(kLunchPeriod, true); };
  cmdLunchDown.OnClick = [this] { MoveBox(kLunchPeriod, false); };
  cmdHRUP.OnClick = [this] { MoveBox(kHomeRoomPeriod, true); };
  cmdHRDown.OnClick = [this] { MoveBox(kHomeRoomPeriod, false); };
  cmdPopulate.OnClick = [this] { Populate(); };
  cmdEditLocations.OnClick = [this] { ToLocations(); };
}

void frmTimeLocation::Design() {
  SetCaption("Edit Time and Location Settings");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMaxButton(false);
  Move(0, 0, 9360, 5610);
  LayOutTnlHelpPane(fraHelp, lblHelpFixed, lblHelp);

  fraStep1.SetCaption("Step 1");
  fraStep1.Move(3240, 120, 5880, 4860);
  TimeTableExists.SetCaption(kExistingCaption);
  TimeTableExists.Move(240, 480, 5400, 375);
  TimeTableExists.SetVisible(false);
  optUsePeriods.SetCaption("Set up Time Table using class periods.");
  optUsePeriods.Move(240, 1080, 5400, 375);
  optByTime.SetCaption("Set up Time Table using times of day.");
  optByTime.Move(240, 1680, 5400, 375);
  cmdNext1.SetCaption("Next");
  cmdNext1.Move(4320, 4200, 1320, 420);
  // Stays disabled until a method is chosen in step 1 or Loading finds an existing times file.
  cmdNext1.SetEnabled(false);

  cmdPopulate.SetCaption("Populate Time Table");
  cmdPopulate.Move(120, 5040, 1800, 300);
  cmdPopulate.SetVisible(false);
}

void frmTimeLocation::DesignStep2() {
  fraStep2.SetCaption("Step 2: Time Settings:");
  fraStep2.Move(3240, 120, 5880, 4860);
  fraStep2.SetVisible(false);
  optByPeriod.SetCaption("Times by Class Period");
  optByPeriod.Move(240, 300, 2400, 255);
  // Never made visible in this file, yet its value decides the mode: ChoosePeriods sets it and
  // InPeriodsMode reads it.
  optByPeriod.SetVisible(false);
  const char* intervals[3] = {"Use 60 min. intervals", "Use 30 min. intervals", "Use 15 min. intervals"};
  for (int i = 0; i < 3; ++i) {
    ui::OptionButton& o = optTimeByClock.Add(i);
    o.SetCaption(intervals[i]);
    // The three buttons are stacked 360 apart, at tops 360, 720 and 1080.
    o.Move(3240, 360 + i * 360, 2400, 300);
    o.SetVisible(false);
  }
  optByPeriod.SetValue(true);

  fraFirst.SetCaption("First Time:");
  fraFirst.Move(240, 360, 2760, 900);
  fraLast.SetCaption("Last Time:");
  fraLast.Move(240, 1440, 2760, 900);
  // Both clock frames get one layout. The label captions are the stored values too: Step and
  // Populate read the times back from them, so they must stay text that the clock functions can
  // parse.
  for (auto [frame, label, minus, plus, text] :
       {std::tuple{&fraFirst, &StartTime, &StartMinus, &StartPlus, "6:00 AM"},
        std::tuple{&fraLast, &EndTime, &EndMinus, &EndPlus, "4:00 PM"}}) {
    frame->SetVisible(false);
    label->SetCaption(text);
    label->Move(840, 360, 1080, 300);
    label->SetAlignment(ui::kAlignCenter);
    minus->SetCaption("-");
    minus->Move(240, 300, 480, 420);
    plus->SetCaption("+");
    plus->Move(2040, 300, 480, 420);
  }

  fraPeriods.SetCaption("Class Periods:");
  fraPeriods.Move(240, 300, 2760, 3660);
  const PeriodBoxes boxes = DefaultPeriodBoxes();
  // The boxes must exist before ShowBoxes fills them. The last one, index 12, has its top at 240 +
  // 12 * 255 = 3300 and ends at 3555, inside the frame's height of 3660.
  for (int i = 0; i <= 12; ++i) {
    ui::CheckBox& box = Period.Add(i);
    box.Move(240, 240 + i * 255, 2400, 255);
  }
  ShowBoxes(boxes);
  // Each coloured box is 1260 high, so Lunch covers 600 to 1860 and Home Room 2100 to 3360 without
  // touching. Label and buttons are placed from the same y, so moving a group means changing one
  // number.
  for (auto [shape, label, up, down, color, text, y] :
       {std::tuple{&shpLunch, &lblLunch, &cmdLunchUp, &cmdLunchDown, kTnlRed, "Move Lunch", 600},
        std::tuple{&shpHR, &lblHR, &cmdHRUP, &cmdHRDown, kTnlBlue, "Move H.R.", 2100}}) {
    shape->Move(3240, y, 1680, 1260);
    shape->SetBorderColor(color);
    label->SetCaption(text);
    label->Move(3360, y + 60, 1440, 255);
    up->SetCaption("Up");
    up->Move(3360, y + 360, 1440, 375);
    down->SetCaption("Down");
    down->Move(3360, y + 780, 1440, 375);
  }
  cmdBack1.SetCaption("Back");
  cmdBack1.Move(2880, 4200, 1320, 420);
  cmdEditLocations.SetCaption("Next");
  cmdEditLocations.Move(4320, 4200, 1320, 420);
}

void frmTimeLocation::WireHelp() {
  // The text is captured by value, because the handler runs long after this method has returned.
  const auto help = [this](ui::Control& c, std::string text) {
    c.OnMouseMove = [this, text](int, int, int, int) { lblHelp.SetCaption(text); };
  };
  help(optByPeriod, "Select this option to create a list of periods.");
  for (int i = 0; i < 3; ++i)
    help(optTimeByClock(i), "If you would prefer to us approximate times select an interval here.");
  help(fraFirst, "The first time in your list will be displayed in this frame");
  help(fraLast, "The last time in your list will be displayed in this frame");
  const std::string steps = " It will change in increments of the interval you have selected on the right.";
  help(StartMinus, "Click here to make the First Time in your list earlier." + steps);
  help(StartPlus, "Click here to make the First Time in your list later." + steps);
  help(EndMinus, "Click here to make the Last Time in your list earlier." + steps);
  help(EndPlus, "Click here to make the Last Time in your list later." + steps);
  help(cmdEditLocations,
       "If you are finished editing your time settings, click this button to save your list and then edit the "
       "location settings.");
  help(fraPeriods,
       "Check items in the 'Class Period' frame to represent your school schedule.\r\rUse the buttons in the red "
       "box to move 'Lunch' up\rand down in the list.\r\rUse the buttons in the blue box to move 'Home Room'\rup "
       "and down.");
  // The shapes are tested by position and just while visible, since they are hidden with the
  // period controls in clock mode. Over bare frame the help text is emptied.
  fraStep2.OnMouseMove = [this](int, int, int x, int y) {
    if (shpLunch.Visible() && TnlInside(shpLunch, x, y))
      lblHelp.SetCaption("Use these Up and Down buttons to change the location of 'Lunch' in the list.");
    else if (shpHR.Visible() && TnlInside(shpHR, x, y))
      lblHelp.SetCaption("Use these Up and Down buttons to change the location of 'Home Room' in the list.");
    else
      lblHelp.SetCaption("");
  };
}

// Without a times file the defaults from the design stay and the user must choose a method. With
// one, step 1 offers it as already chosen, and either the clock captions and interval or the
// period boxes are taken from it. An interval other than 60, 30 or 15 ticks none of the buttons.
void frmTimeLocation::Loading() {
  TakeTnlWindowPlace(*this, ExistingWindow(s_, frmEditLocations::kName));
  const std::string file = TimesAndLocationsFolder(s_) + kTimesFileName;
  if (!s_.fs.FileExists(file)) return;
  const TimeFileView view = ViewOfTimeLines(ReadLines(s_.fs, file));
  TimeTableExists.SetVisible(true);
  TimeTableExists.SetCaption(std::string(kExistingCaption) + (view.clock ? "[by times of day]" : "[by class periods]"));
  TimeTableExists.SetValue(true);
  cmdNext1.SetEnabled(true);
  if (view.clock) {
    StartTime.SetCaption(view.first);
    EndTime.SetCaption(view.last);
    for (int i = 0; i < 3; ++i)
      if (kTnlIntervals[i] == view.interval) optTimeByClock(i).SetValue(true);
  } else {
    ShowBoxes(view.boxes);
  }
}

// Reads captions as well as ticks, because the order of the captions is the order of the periods
// and MoveBox changes it.
PeriodBoxes frmTimeLocation::Boxes() const {
  PeriodBoxes b;
  for (int i = 0; i <= 12; ++i)
    b[static_cast<std::size_t>(i)] = {Period(i).Caption(), Period(i).Value() == ui::kChecked};
  return b;
}

void frmTimeLocation::ShowBoxes(const PeriodBoxes& boxes) {
  for (int i = 0; i <= 12; ++i) {
    const PeriodBox& b = boxes[static_cast<std::size_t>(i)];
    Period(i).SetCaption(b.caption);
    Period(i).SetValue(b.checked ? ui::kChecked : ui::kUnchecked);
    // Set again for each box, or a colour would stay behind when its caption moves to another box.
    Period(i).SetForeColor(TnlPeriodColor(b.caption));
  }
}

int frmTimeLocation::Interval() const {
  for (int i = 0; i < 3; ++i)
    if (optTimeByClock(i).Value()) return kTnlIntervals[i];
  // With no interval button chosen, steps and lists use an hour.
  return 60;
}

void frmTimeLocation::ChoosePeriods() {
  cmdNext1.SetEnabled(true);
  for (int i = 0; i < 3; ++i) optTimeByClock(i).SetVisible(false);
  optByPeriod.SetValue(true);
  ShowClockFrames(false);
}

// Hides the period controls and offers the intervals. The First Time and Last Time frames follow
// when an interval is clicked, through ChooseInterval.
void frmTimeLocation::ChooseClock() {
  cmdNext1.SetEnabled(true);
  for (int i = 0; i < 3; ++i) optTimeByClock(i).SetVisible(true);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&fraPeriods, &shpLunch, &lblLunch, &cmdLunchUp,
                                                            &cmdLunchDown, &shpHR, &lblHR, &cmdHRUP, &cmdHRDown})
    c->SetVisible(false);
}

void frmTimeLocation::ChooseInterval() {
  for (int i = 0; i < 3; ++i) optTimeByClock(i).SetVisible(true);
  ShowClockFrames(true);
}

// Swaps two sets of controls that cover the same area on the left of step 2: the clock frames show
// exactly when the period boxes and their move buttons do not.
void frmTimeLocation::ShowClockFrames(bool clock) {
  fraFirst.SetVisible(clock);
  fraLast.SetVisible(clock);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&fraPeriods, &shpLunch, &lblLunch, &cmdLunchUp,
                                                            &cmdLunchDown, &shpHR, &lblHR, &cmdHRUP, &cmdHRDown})
    c->SetVisible(!clock);
}

// Takes the interval at the moment of the click, so changing the interval later leaves the
// captions as they are.
void frmTimeLocation::Step(ui::Label& label, bool up) { label.SetCaption(StepClockTime(label.Caption(), Interval(), up)); }

// Works on a copy of the boxes and shows it again just when MovePeriod accepts the move; a refused
// move beeps and changes nothing on the screen.
void frmTimeLocation::MoveBox(const char* caption, bool up) {
  PeriodBoxes boxes = Boxes();
  if (!MovePeriod(boxes, caption, up)) {
    host().Beep();
    return;
  }
  ShowBoxes(boxes);
}

// In clock mode the times can be refused: from 6:00 AM, hourly steps reach 4:00 PM after ten
// steps, but a last time of 4:15 PM would be passed between 4:00 and 5:00 PM. Then the user is
// told, nothing is written and the result is false.
bool frmTimeLocation::Populate() {
  std::vector<std::string> lines;
  if (InPeriodsMode()) {
    lines = PeriodTimeLines(Boxes());
  } else {
    const std::optional<std::vector<std::string>> times = ClockTimeList(StartTime.Caption(), EndTime.Caption(), Interval());
    if (!times) {
      Tell(s_,
           "The Last Time (" + EndTime.Caption() + ") is not reached from the First Time (" + StartTime.Caption() +
               ") in steps of " + std::to_string(Interval()) +
               " minutes within one day. Please change the First Time or the Last Time.",
           ui::MsgIcon::Exclamation, "Edit Time and Location Settings");
      return false;
    }
    // The entry for no time goes in front, ahead of the clock times.
    lines.push_back(kNoTimeOrPlace);
    lines.insert(lines.end(), times->begin(), times->end());
  }
  WriteTimeList(s_, lines);
  // The list is written first; then an open entry window takes it over at once, with a slightly
  // wider box for period names than for clock times.
  if (frmInfractions* entry = LoadedEntryWindow(s_)) {
    entry->FillTimeBox();
    entry->TimeBox.SetWidth(InPeriodsMode() ? 1200 : 1100);
  }
  return true;
}

void frmTimeLocation::ToLocations() {
  // A refused list keeps the user on step 2 with the settings still there to correct.
  if (!Populate()) return;
  ShowEditLocations(s_, true);
}

void ShowTimeLocation(ProgramState& s) {
  auto* w = WindowToOpen<frmTimeLocation>(s);
  if (!w) return;
  // A window that is not loaded yet takes its place in Loading; one still loaded does not run
  // Loading again, so it is placed here.
  if (w->Loaded()) TakeTnlWindowPlace(*w, ExistingWindow(s, frmEditLocations::kName));
  w->Show();
}

}  // namespace kvt
