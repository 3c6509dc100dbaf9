// The time list (class periods or clock times) and the location list the
// entry window offers, and the two windows that set them up.

#include "entry/tnl/TimeSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/ConnectEntry.h"
#include "entry/tnl/frmEditLocations.h"
#include "entry/tnl/frmTimeLocation.h"
#include "entry/windows/frmInfractions.h"
#include "platform/fs/TextFile.h"
#include "tests/entry/PostingFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;
// The first line is the "--" placeholder, and the rest are the checked periods in box order. Home
// Room, 7, 8 and 9 are missing because their boxes start unchecked.
const Lines kDefaultPeriodFile = {"--", "AM", "1", "2", "3", "Lunch", "4", "5", "6", "PM"};

struct StepCase {
  std::string from;
  int interval;
  bool up;
  std::string to;
};

// A time off the grid is first taken back to the grid mark below it and then stepped. So 6:45 AM
// by 30 counts as 6:30, giving 7:00 up and 6:00 down, and 6:15 AM by 60 goes up to 7:00. Steps
// wrap at midnight, and text that is no clock time comes back unchanged.
TEST(ClockTimes, StepByTheIntervalAcrossNoonAndOntoTheGrid) {
  const StepCase cases[] = {
      {"11:30 AM", 30, true, "12:00 PM"}, {"12:00 PM", 60, false, "11:00 AM"}, {"1:00 PM", 60, false, "12:00 PM"},
      {"6:15 AM", 60, true, "7:00 AM"},   {"12:45 PM", 15, true, "1:00 PM"},   {"12:00 PM", 15, false, "11:45 AM"},
      {"6:45 AM", 30, true, "7:00 AM"},   {"6:45 AM", 30, false, "6:00 AM"},   {"6:15 AM", 30, true, "6:30 AM"},
      {"11:00 PM", 60, true, "12:00 AM"}, {"12:00 AM", 60, false, "11:00 PM"}, {"9:05 AM", 15, true, "9:15 AM"},
      {"noon", 60, true, "noon"},
  };
  for (const StepCase& c : cases)
    EXPECT_EQ(StepClockTime(c.from, c.interval, c.up), c.to) << c.from << (c.up ? " + " : " - ") << c.interval;
}

// Both ends are in the list, so it has one entry more than it has steps: ten hours make 11 hourly
// times or 21 half-hourly ones.
TEST(ClockTimes, AListRunsFromTheFirstToTheLastTime) {
  const std::optional<Lines> hourly = ClockTimeList("6:00 AM", "4:00 PM", 60);
  ASSERT_TRUE(hourly);
  EXPECT_EQ(hourly->size(), 11u);
  EXPECT_EQ(hourly->front(), "6:00 AM");
  EXPECT_EQ((*hourly)[6], "12:00 PM");
  EXPECT_EQ(hourly->back(), "4:00 PM");
  EXPECT_EQ(ClockTimeList("6:00 AM", "4:00 PM", 30)->size(), 21u);
  // Equal ends give the one time, not a run round the whole day.
  EXPECT_EQ(ClockTimeList("6:00 AM", "6:00 AM", 15), Lines{"6:00 AM"});
}

// The list ends only where a step lands on the Last Time: one that no step
// reaches would make the list run on for ever.
TEST(ClockTimes, ALastTimeNoStepReachesIsRefused) {
  EXPECT_FALSE(ClockTimeList("6:00 AM", "4:15 PM", 60));
  EXPECT_FALSE(ClockTimeList("6:00 AM", "4:10 PM", 15));
  EXPECT_FALSE(ClockTimeList("6:00 AM", "four", 30));
  EXPECT_FALSE(ClockTimeList("later", "4:00 PM", 30));
  // The steps wrap past midnight: 24 hours of four quarters are 96 times, the last of them 5:45
  // AM. This is the longest list a 15-minute interval can make before it would come back to its
  // first time.
  const std::optional<Lines> wholeDay = ClockTimeList("6:00 AM", "5:45 AM", 15);
  ASSERT_TRUE(wholeDay) << "a whole day is still one day's steps";
  EXPECT_EQ(wholeDay->size(), 96u);
}

TEST(PeriodList, TheDefaultBoxesWriteTheDefaultFile) { EXPECT_EQ(PeriodTimeLines(DefaultPeriodBoxes()), kDefaultPeriodFile); }

// A period's place and its check mark are separate: moving a box changes only the order, and only
// checked boxes reach the file. Reading the file back must restore both, and must also bring back
// the periods the file leaves out, unchecked.
TEST(PeriodList, HomeRoomMovedToTheTopIsWrittenHrAndReadBackInItsPlace) {
  PeriodBoxes boxes = DefaultPeriodBoxes();
  // There are 13 boxes, with AM at 0 and PM at 12. Home Room starts at 11 and stops at 1, which
  // takes ten moves.
  int moves = 0;
  while (MovePeriod(boxes, kHomeRoomPeriod, true)) ++moves;
  EXPECT_EQ(moves, 10) << "from the last middle place to the first";
  // Without this check mark the move would not show in the file at all.
  boxes[1].checked = true;
  const Lines file = PeriodTimeLines(boxes);
  EXPECT_EQ(file, (Lines{"--", "AM", "HR", "1", "2", "3", "Lunch", "4", "5", "6", "PM"}));
  const PeriodBoxes back = PeriodBoxesOfLines(file);
  Lines captions;
  std::string checked;
  for (const PeriodBox& b : back) {
    captions.push_back(b.caption);
    checked += b.checked ? 'x' : '.';
  }
  EXPECT_EQ(captions, (Lines{"AM-Before School", "Home Room", "1", "2", "3", "Lunch", "4", "5", "6", "7", "8", "9",
                             "PM-After School"}));
  // Nine checked boxes run from AM to 6, then come 7, 8 and 9 unchecked, then PM checked.
  EXPECT_EQ(checked, "xxxxxxxxx...x");
  EXPECT_EQ(PeriodTimeLines(back), file);
}

TEST(PeriodList, AMoverAtTheEndOrWithoutItsPeriodChangesNothing) {
  PeriodBoxes boxes = DefaultPeriodBoxes();
  // The loop ends only because a mover that can go no further returns false. Lunch stops at 1,
  // since AM keeps place 0.
  while (MovePeriod(boxes, kLunchPeriod, true)) {
  }
  EXPECT_EQ(boxes[1].caption, kLunchPeriod);
  const PeriodBoxes top = boxes;
  EXPECT_FALSE(MovePeriod(boxes, kLunchPeriod, true));
  EXPECT_FALSE(MovePeriod(boxes, kHomeRoomPeriod, false)) << "Home Room is last";
  EXPECT_FALSE(MovePeriod(boxes, "Recess", true));
  // None of the three refused moves may have shifted a box, including the one for a caption that
  // is not in the list.
  for (std::size_t n = 0; n < boxes.size(); ++n) EXPECT_EQ(boxes[n].caption, top[n].caption);
}

// For a periods list or an empty one only the clock flag is compared, so the other values in those
// rows are not checked.
struct ViewCase {
  Lines file;
  bool clock;
  std::string first, last;
  int interval;
};

// The interval has to put the first time on its grid. 6:15 AM is on neither the hour nor the half
// hour, so that list opens at 15 although its gaps are 45 and 60 minutes. 6:30 AM alone has no gap
// to measure and opens at 30.
TEST(TimeFile, AClockListOpensOnItsFirstAndLastTimeAndItsInterval) {
  const ViewCase cases[] = {
      {{"--", "6:00 AM", "6:30 AM", "7:00 AM"}, true, "6:00 AM", "7:00 AM", 30},
      {{"--", "6:15 AM", "7:00 AM", "8:00 AM"}, true, "6:15 AM", "8:00 AM", 15},
      {{"--", "6:00 AM", "7:00 AM"}, true, "6:00 AM", "7:00 AM", 60},
      {{"--", "6:30 AM"}, true, "6:30 AM", "6:30 AM", 30},
      {{"--", "AM", "1"}, false, "", "", 60},
      {{"--"}, false, "", "", 60},
  };
  for (const ViewCase& c : cases) {
    const TimeFileView v = ViewOfTimeLines(c.file);
    // The label is the line after the placeholder; for a one-line file the remainder 1 % 1 is 0
    // and picks the placeholder itself.
    EXPECT_EQ(v.clock, c.clock) << c.file[1 % c.file.size()];
    if (!c.clock) continue;
    EXPECT_EQ(v.first, c.first);
    EXPECT_EQ(v.last, c.last);
    EXPECT_EQ(v.interval, c.interval) << c.first;
  }
  // A file with no periods leaves every box unchecked; it does not fall back on the default set.
  for (const PeriodBox& b : ViewOfTimeLines({"--"}).boxes) EXPECT_FALSE(b.checked) << b.caption;
}

class TimeSettingsWindows : public PostingTest {
 protected:
  // The base fixture goes first because the screen and the program state used here come from it.
  // The windows are connected before a test shows one.
  void SetUp() override {
    PostingTest::SetUp();
    t.AttachScreen();
    ConnectEntry(s());
    ConnectTimeAndLocationWindows(s());
  }
  frmTimeLocation& Times() { return s().forms->Get<frmTimeLocation>(); }
  frmEditLocations& Places() { return s().forms->Get<frmEditLocations>(); }
  // A missing file reads as no lines, so an empty result here means that nothing was saved.
  Lines TimeFile() { return t.LinesIfAny("TnLkvt21\\TnL-Times.txt"); }
  Lines PlaceFile() { return t.LinesIfAny("TnLkvt21\\TnL-Locations.txt"); }
};

// With no list on disk there is nothing to reuse, so that option is hidden, none of the three is
// chosen, and Next stays disabled until one is clicked.
TEST_F(TimeSettingsWindows, WithoutATimeListStepOneWaitsForAChoice) {
  ShowTimeLocation(s());
  frmTimeLocation& w = Times();
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(w.TimeTableExists.Visible());
  EXPECT_FALSE(w.cmdNext1.Enabled());
  EXPECT_FALSE(w.optUsePeriods.Value() || w.optByTime.Value() || w.TimeTableExists.Value());
  w.optUsePeriods.UserClick();
  EXPECT_TRUE(w.cmdNext1.Enabled());
}

// Choosing times of day in step 1 does not by itself make a clock list. Until an interval is
// clicked in step 2, the period boxes are what gets saved.
TEST_F(TimeSettingsWindows, TimesOfDayWithoutAnIntervalStillSaveThePeriods) {
  ShowTimeLocation(s());
  Times().optByTime.UserClick();
  Times().cmdNext1.UserClick();
  EXPECT_TRUE(Times().fraStep2.Visible());
  Times().cmdEditLocations.UserClick();
  EXPECT_EQ(TimeFile(), kDefaultPeriodFile);
  EXPECT_TRUE(Places().Visible()) << "step 3";
  EXPECT_FALSE(Times().Visible());
  EXPECT_TRUE(Places().cmdEditTimeTable.Visible());
  EXPECT_EQ(Places().fraLocations.Caption(), "Step 3: Location Settings:");
}

TEST_F(TimeSettingsWindows, AClockListIsSavedAndReopensOnItsSettings) {
  ShowTimeLocation(s());
  frmTimeLocation& w = Times();
  w.optByTime.UserClick();
  w.cmdNext1.UserClick();
  // Clicking an interval is what leaves periods mode and shows the first and last time. The
  // interval also sets how far the plus and minus buttons step.
  w.optTimeByClock(1).UserClick();  // 30 minutes
  EXPECT_FALSE(w.InPeriodsMode());
  EXPECT_TRUE(w.fraFirst.Visible());
  w.StartPlus.UserClick();
  w.EndMinus.UserClick();
  EXPECT_EQ(w.StartTime.Caption(), "6:30 AM");
  EXPECT_EQ(w.EndTime.Caption(), "3:30 PM");
  w.cmdEditLocations.UserClick();
  const Lines file = TimeFile();
  // From 6:30 AM to 3:30 PM is nine hours, or 18 half-hour steps: 19 times and the placeholder
  // line.
  ASSERT_EQ(file.size(), 20u);
  EXPECT_EQ(file[0], "--");
  EXPECT_EQ(file[1], "6:30 AM");
  EXPECT_EQ(file.back(), "3:30 PM");
  Places().cmdEditTimeTable.UserClick();  // "Back": the time window afresh, on step 2
  // The window is fetched again here, because the one held in w was given up when the location
  // window took over.
  frmTimeLocation& again = Times();
  EXPECT_TRUE(again.fraStep2.Visible());
  EXPECT_TRUE(again.TimeTableExists.Value());
  EXPECT_EQ(again.TimeTableExists.Caption(), "Use Pre-Existing table [by times of day]");
  EXPECT_TRUE(again.optTimeByClock(1).Value());
  EXPECT_EQ(again.StartTime.Caption(), "6:30 AM");
  EXPECT_EQ(again.EndTime.Caption(), "3:30 PM");
}

TEST_F(TimeSettingsWindows, ALastTimeOffTheIntervalIsRefusedAndNothingIsSaved) {
  ShowTimeLocation(s());
  frmTimeLocation& w = Times();
  w.optByTime.UserClick();
  w.cmdNext1.UserClick();
  w.optTimeByClock(2).UserClick();  // 15 minutes
  w.EndPlus.UserClick();            // 4:15 PM
  // Changing the interval leaves the last time at 4:15 PM instead of moving it onto the new grid,
  // which is how a last time that cannot be reached comes about.
  w.optTimeByClock(0).UserClick();  // then hourly: never lands on 4:15 PM
  // The answer is queued before the click, since the message comes up while the click is being
  // handled.
  host.AnswerMessage(ui::MsgResult::OK, "is not reached");
  w.cmdEditLocations.UserClick();
  EXPECT_TRUE(TimeFile().empty());
  // The refusal stops before step 3: the location window was never made, and the time window stays
  // open for a correction.
  EXPECT_EQ(s().forms->Existing(frmEditLocations::kName), nullptr);
  EXPECT_TRUE(w.Visible());
}

// The file leaves out 2 to 9, yet their boxes must still be offered. They come back unchecked
// after the listed ones: AM, Home Room, 1, Lunch, then 2 at place 4.
TEST_F(TimeSettingsWindows, APeriodsListReopensWithHomeRoomInBlueInItsPlace) {
  s().fs.MkDir("TnLkvt21");
  WriteLines(s().fs, "TnLkvt21\\TnL-Times.txt", {"--", "AM", "HR", "1", "Lunch", "PM"});
  ShowTimeLocation(s());
  frmTimeLocation& w = Times();
  EXPECT_EQ(w.TimeTableExists.Caption(), "Use Pre-Existing table [by class periods]");
  EXPECT_TRUE(w.cmdNext1.Enabled());
  EXPECT_EQ(w.Period(1).Caption(), "Home Room");
  // The colour follows the period, not the place: Home Room is blue at 1 and Lunch is red at 3.
  EXPECT_EQ(w.Period(1).ForeColor(), ui::Rgb(0, 0, 255));
  EXPECT_EQ(w.Period(3).ForeColor(), ui::Rgb(255, 0, 0));
  EXPECT_EQ(w.Period(2).Caption(), "1");
  EXPECT_EQ(w.Period(4).Caption(), "2");
  EXPECT_EQ(w.Period(4).Value(), ui::kUnchecked);
  w.cmdNext1.UserClick();
  // One step up swaps Lunch with 1, and the saved file shows the new order.
  w.cmdLunchUp.UserClick();
  w.cmdEditLocations.UserClick();
  EXPECT_EQ(TimeFile(), (Lines{"--", "AM", "HR", "Lunch", "1", "PM"}));
}

TEST_F(TimeSettingsWindows, LocationsAreAddedRemovedAndSavedForTheEntryWindow) {
  ShowInfractions(s());
  ShowEditLocations(s());
  frmEditLocations& w = Places();
  EXPECT_FALSE(w.cmdEditTimeTable.Visible()) << "one step alone";
  EXPECT_FALSE(w.cmdRemoveLocation.Enabled());
  // The answers are used up in this order, one for each click on Add. The empty one adds nothing,
  // and the two with a tab or a line break each bring up a message and are refused, so Gym and
  // Hall are left.
  for (const char* typed : {"Gym", "", "Hall\tB", "Bus\r\nstop", "Hall"}) host.AnswerInput(typed, "Enter location here:");
  host.AnswerMessage(ui::MsgResult::OK, "tab or a line break");
  host.AnswerMessage(ui::MsgResult::OK, "tab or a line break");
  for (int n = 0; n < 5; ++n) w.cmdAddLocation.UserClick();
  ASSERT_EQ(w.List1.ListCount(), 2);
  w.List1.SetListIndex(0);
  w.List1.RaiseClick();
  EXPECT_TRUE(w.cmdRemoveLocation.Enabled());
  w.cmdRemoveLocation.UserClick();
  host.AnswerInput("Office", "Enter location here:");
  w.cmdAddLocation.UserClick();
  w.cmdPopulate.UserClick();
  // The placeholder is not among the items in the window; saving puts it in front.
  EXPECT_EQ(PlaceFile(), (Lines{"--", "Hall", "Office"}));
  EXPECT_FALSE(w.Loaded());
  // The entry window was open all along, so its list must have been refilled by the save, with
  // "Add Item" in front of the lines of the file.
  const frmInfractions& entry = s().forms->Get<frmInfractions>();
  Lines listed;
  for (int i = 0; i < entry.LocationList.ListCount(); ++i) listed.push_back(entry.LocationList.List(i));
  EXPECT_EQ(listed, (Lines{"Add Item", "--", "Hall", "Office"}));
}

TEST_F(TimeSettingsWindows, AnEmptyLocationListIsSavedAsItsFirstLineAlone) {
  ShowEditLocations(s());
  Places().cmdPopulate.UserClick();
  EXPECT_EQ(PlaceFile(), Lines{"--"});
}

TEST_F(TimeSettingsWindows, TheEntryWindowOpensThemFromItsLists) {
  s().fs.MkDir("TnLkvt21");
  WriteLines(s().fs, "TnLkvt21\\TnL-Times.txt", kDefaultPeriodFile);
  ShowInfractions(s());
  frmInfractions& entry = s().forms->Get<frmInfractions>();
  // A right click on the time list opens the time window; locations are reached through the "Add
  // Item" entry instead.
  entry.TimeBox.OnMouseUp(ui::kRightButton, 0, 0, 0);
  EXPECT_TRUE(Times().Visible());
  entry.LocationList.SetListIndex(0);  // "Add Item"
  entry.LocationList.RaiseClick();
  EXPECT_TRUE(Places().Visible());
  EXPECT_FALSE(Times().Visible()) << "the location window took its place";
  EXPECT_FALSE(entry.LocationList.Visible());
  // The choice moves on to the "--" line, so "Add Item" does not stay selected as if it were a
  // location.
  EXPECT_EQ(entry.LocationList.ListIndex(), 1);
}

TEST_F(TimeSettingsWindows, ThePointerOverAControlPutsItsHelpInTheHelpFrame) {
  ShowTimeLocation(s());
  frmTimeLocation& w = Times();
  w.optUsePeriods.UserClick();
  w.cmdNext1.UserClick();
  // Sends one pointer move to a control, in that control's own coordinates, and returns the help
  // text it left behind.
  const auto over = [&](ui::Control& c, int x = 10, int y = 10) {
    c.OnMouseMove(0, 0, x, y);
    return w.lblHelp.Caption();
  };
  EXPECT_EQ(over(w.StartPlus),
            "Click here to make the First Time in your list later. It will change in increments of the interval you "
            "have selected on the right.");
  // Help for the shapes goes by position within the frame, so the move is sent to the frame at a
  // point five units inside the shape.
  EXPECT_EQ(over(w.fraStep2, w.shpLunch.Left() + 5, w.shpLunch.Top() + 5),
            "Use these Up and Down buttons to change the location of 'Lunch' in the list.");
  EXPECT_EQ(over(w.fraStep2, w.shpHR.Left() + 5, w.shpHR.Top() + 5),
            "Use these Up and Down buttons to change the location of 'Home Room' in the list.");
  // A point over none of the shapes clears the text left by the move before.
  EXPECT_EQ(over(w.fraStep2, 1, 1), "");
  EXPECT_TRUE(over(w.fraPeriods).starts_with("Check items in the 'Class Period' frame"));
  ShowEditLocations(s());
  frmEditLocations& places = Places();
  const auto overPlace = [&](ui::Control& c, int x, int y) {
    c.OnMouseMove(0, 0, x, y);
    return places.lblHelp.Caption();
  };
  // Nothing is selected yet, so the button is disabled. The move goes to the frame at the button's
  // position, and the help explains why it is gray.
  const ui::Control& remove = places.cmdRemoveLocation;
  EXPECT_EQ(overPlace(places.fraLocations, remove.Left() + 5, remove.Top() + 5),
            "This button is gray because you must first select an item in the list on the left.");
  EXPECT_EQ(overPlace(places.cmdAddLocation, 1, 1), "Click here to add a new item to your list of locations.");
}

TEST_F(TimeSettingsWindows, SwitchingTheFeatureOnInTheEntryWindowOpensTheTimeWindow) {
  s().fs.MkDir("TnLkvt21");
  // The .tmp name is the list as switched off; clicking the check box brings it back as
  // TnL-Times.txt with its lines unchanged.
  WriteLines(s().fs, "TnLkvt21\\TnL-Times.tmp", kDefaultPeriodFile);
  ShowInfractions(s());
  s().forms->Get<frmInfractions>().chkUseTimeLocation.UserClick();
  EXPECT_EQ(TimeFile(), kDefaultPeriodFile);
  ASSERT_NE(s().forms->Existing(frmTimeLocation::kName), nullptr);
  EXPECT_TRUE(Times().Visible());
  EXPECT_TRUE(Times().TimeTableExists.Value()) << "it opened on the list switched on";
}

// The first switch on, with no time list anywhere yet: the time window
// opens so that one can be set up. Opening the entry window with the
// feature on does not open it.
TEST_F(TimeSettingsWindows, TheFirstSwitchOnOpensTheTimeWindowAndAnOpeningWithTheFeatureOnDoesNot) {
  ShowInfractions(s());
  s().forms->Get<frmInfractions>().chkUseTimeLocation.UserClick();
  ASSERT_NE(s().forms->Existing(frmTimeLocation::kName), nullptr);
  EXPECT_TRUE(Times().Visible());
  EXPECT_FALSE(Times().TimeTableExists.Visible()) << "no list to start from";
  // Both windows are unloaded so that the second half starts with neither open.
  Times().Unload();
  s().forms->Get<frmInfractions>().Unload();

  s().fs.MkDir("TnLkvt21");
  WriteLines(s().fs, "TnLkvt21\\TnL-Times.txt", kDefaultPeriodFile);
  ShowInfractions(s());
  // Eight columns show that the feature is on, so the missing time window is not merely due to it
  // being off.
  EXPECT_EQ(s().forms->Get<frmInfractions>().InfractionGrid.Cols(), 8);
  const ui::Form* times = s().forms->Existing(frmTimeLocation::kName);
  EXPECT_TRUE(times == nullptr || !times->Visible());
}

// Each list is rewritten whole: a kill or a failure at any write leaves
// the old list or the new one.
TEST_F(TimeSettingsWindows, ACutShortSaveLeavesTheOldListOrTheNew) {
  s().fs.MkDir("TnLkvt21");
  const Lines oldTimes = {"--", "AM", "PM"}, oldPlaces = {"--", "Gym"};
  std::uint64_t points = 0;
  for (const bool kill : {true, false}) {
    bool reached = true;
    // Each round cuts the save at point n, and the loop ends with the first n that the save
    // finishes without reaching.
    for (std::uint64_t n = 1; reached; ++n) {
      // Both old lists are put back each round, since the round before may already have replaced
      // one of them.
      WriteLines(s().fs, "TnLkvt21\\TnL-Times.txt", oldTimes);
      WriteLines(s().fs, "TnLkvt21\\TnL-Locations.txt", oldPlaces);
      const auto save = [&] {
        WriteTimeList(s(), kDefaultPeriodFile);
        WriteLocationList(s(), {"Hall", "Office"});
      };
      reached = kill ? EndsAtFaultPoint(n, save) : FailsAtFaultPoint(n, save);
      // The fault is switched off before the files are read and before the next round writes the
      // old lists.
      fault_points::Disarm();
      EXPECT_TRUE(TimeFile() == oldTimes || TimeFile() == kDefaultPeriodFile) << n;
      EXPECT_TRUE(PlaceFile() == oldPlaces || PlaceFile() == (Lines{"--", "Hall", "Office"})) << n;
      if (reached) ++points;
    }
  }
  // Both ways of cutting count together. The minimum keeps the test from passing when no write was
  // cut at all.
  EXPECT_GE(points, 4u);
}

}  // namespace
}  // namespace kvt::test
