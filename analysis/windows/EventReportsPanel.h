#pragma once
// The "Event Rpts" tab of the analysis window: the event kinds' tab strip,
// the staff and item lists with their breakdowns, and the three prints.
// Its controls live in the tab's frame; the window lends it the date check,
// the filters and the headings' lines.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/events/EventListPrint.h"
#include "analysis/events/EventLists.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

struct EventPanelWindow {
  std::function<bool()> datesReady;               // asks about missing or reversed dates
  std::function<EventScanOptions()> filters;      // the grades and the day codes
  std::function<EventPrintTexts()> headingLines;  // the range and grade lines
  std::function<void()> clearLists;               // the window's ClearAnalysisLists
  std::function<void(const std::string&)> showHelp;  // the window's help label in help mode
};

class EventReportsPanel {
 public:
  EventReportsPanel(ProgramState& s, ui::Form& form, ui::Frame& frame, ui::CheckBox& busy, EventPanelWindow window);

  ui::TabStrip& EventTabStrip;
  ui::ListBox& sortedStaffList;
  ui::ListBox& sortedInfractionItemList;
  ui::Label& InfractionTotal;
  ui::CommandButton& cmdPrintStaff;
  ui::CommandButton& cmdPrintBoth;
  ui::CommandButton& cmdPrintInfractions;
  ui::CommandButton& cmdViewInfractionList;
  ui::CommandButton& cmdShowAll;

  // The no-result view; "View Lists" only while a grade is chosen.
  void Clear(bool anyGrade);
  const EventLists& Shown() const { return shown_; }

 private:
  void Wire();
  EventTab Tab() const;
  void TabChosen();
  void ViewLists();
  void ShowAll();
  void StaffChosen();
  void ItemChosen();
  std::optional<TallyLine> ChosenLine(const ui::ListBox& list, const std::vector<TallyLine>& lines) const;
  void ShowBreakdown(const EventLists& lists, const std::string& caption, const std::string& total);
  void Print(bool staff, bool items);
  void Fill(const EventLists& lists);
  void EnablePrints(bool staff, bool both, bool items);

  ProgramState& s_;
  ui::Form& form_;
  ui::CheckBox& busy_;
  EventPanelWindow window_;
  EventScan scan_;
  EventLists shown_;
};

// "Print Infractions" and the like, by event tab.
std::string PrintItemsCaption(EventTab tab);

}  // namespace kvt
