#pragma once
// "Edit Time and Location Settings": steps 1 and 2 of setting up the time
// list, by class periods or by clock times; step 2's "Next" saves the list
// and goes on to the location window (step 3).

#include "entry/tnl/TimeSettings.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmTimeLocation : public ui::Form {
 public:
  static constexpr const char* kName = "frmTimeLocation";

  frmTimeLocation(ui::Host& host, ProgramState& s);

  ui::Frame& fraHelp = Add<ui::Frame>("fraHelp");  // "Help:"
  ui::Label& lblHelpFixed = fraHelp.Add<ui::Label>("lblHelpFixed");
  ui::Label& lblHelp = fraHelp.Add<ui::Label>("lblHelp");

  ui::Frame& fraStep1 = Add<ui::Frame>("fraStep1");  // "Step 1"
  ui::OptionButton& TimeTableExists = fraStep1.Add<ui::OptionButton>("TimeTableExists");
  ui::OptionButton& optUsePeriods = fraStep1.Add<ui::OptionButton>("optUsePeriods");
  ui::OptionButton& optByTime = fraStep1.Add<ui::OptionButton>("optByTime");
  ui::CommandButton& cmdNext1 = fraStep1.Add<ui::CommandButton>("cmdNext1");

  ui::Frame& fraStep2 = Add<ui::Frame>("fraStep2");  // "Step 2: Time Settings:"
  ui::OptionButton& optByPeriod = fraStep2.Add<ui::OptionButton>("optByPeriod");
  ui::ControlArray<ui::OptionButton>& optTimeByClock = fraStep2.AddArray<ui::OptionButton>("optTimeByClock");
  ui::Frame& fraFirst = fraStep2.Add<ui::Frame>("fraFirst");  // "First Time:"
  ui::Label& StartTime = fraFirst.Add<ui::Label>("StartTime");
  ui::CommandButton& StartMinus = fraFirst.Add<ui::CommandButton>("StartMinus");
  ui::CommandButton& StartPlus = fraFirst.Add<ui::CommandButton>("StartPlus");
  ui::Frame& fraLast = fraStep2.Add<ui::Frame>("fraLast");  // "Last Time:"
  ui::Label& EndTime = fraLast.Add<ui::Label>("EndTime");
  ui::CommandButton& EndMinus = fraLast.Add<ui::CommandButton>("EndMinus");
  ui::CommandButton& EndPlus = fraLast.Add<ui::CommandButton>("EndPlus");
  ui::Frame& fraPeriods = fraStep2.Add<ui::Frame>("fraPeriods");  // "Class Periods:"
  ui::ControlArray<ui::CheckBox>& Period = fraPeriods.AddArray<ui::CheckBox>("Period");
  ui::Shape& shpLunch = fraStep2.Add<ui::Shape>("shpLunch");  // the red box
  ui::Label& lblLunch = fraStep2.Add<ui::Label>("lblLunch");  // "Move Lunch"
  ui::CommandButton& cmdLunchUp = fraStep2.Add<ui::CommandButton>("cmdLunchUp");
  ui::CommandButton& cmdLunchDown = fraStep2.Add<ui::CommandButton>("cmdLunchDown");
  ui::Shape& shpHR = fraStep2.Add<ui::Shape>("shpHR");  // the blue box
  ui::Label& lblHR = fraStep2.Add<ui::Label>("lblHR");  // "Move H.R."
  ui::CommandButton& cmdHRUP = fraStep2.Add<ui::CommandButton>("cmdHRUP");
  ui::CommandButton& cmdHRDown = fraStep2.Add<ui::CommandButton>("cmdHRDown");
  ui::CommandButton& cmdBack1 = fraStep2.Add<ui::CommandButton>("cmdBack1");
  ui::CommandButton& cmdEditLocations = fraStep2.Add<ui::CommandButton>("cmdEditLocations");

  ui::CommandButton& cmdPopulate = Add<ui::CommandButton>("cmdPopulate");  // never shown

  // The period boxes as shown, and shown so.
  PeriodBoxes Boxes() const;
  void ShowBoxes(const PeriodBoxes& boxes);
  bool InPeriodsMode() const { return optByPeriod.Value(); }
  int Interval() const;
  // Saves the time list; false when the clock list was refused.
  bool Populate();

 private:
  void Design();
  void DesignStep2();
  void WireHelp();
  void Loading();
  void ChoosePeriods();
  void ChooseClock();
  void ChooseInterval();
  void ShowClockFrames(bool clock);
  void Step(ui::Label& label, bool up);
  void MoveBox(const char* caption, bool up);
  void ToLocations();
  ProgramState& s_;
};

// Opens (or shows again as it was left) the time window, modeless.
void ShowTimeLocation(ProgramState& s);

}  // namespace kvt
