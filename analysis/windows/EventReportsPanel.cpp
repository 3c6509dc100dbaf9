/*
 * Runs the event counts tab: it builds the controls, takes a scan for the chosen event tab and
 * shows its tallies as a staff list beside an item list. ViewLists keeps the scan in scan_, and
 * both the full lists and the breakdown of a clicked line are worked out from that kept scan, with
 * no new call to the scanner. shown_ mirrors the two list boxes row for row, so a click is
 * resolved by its index there. While the busy box is checked, clicks in the lists do nothing;
 * Print holds it checked for the length of the job.
 */
#include "analysis/windows/EventReportsPanel.h"

#include "analysis/events/DamagedChain.h"
#include "analysis/windows/PlacedControl.h"
#include "analysis/windows/ReportTabHelp.h"
#include "core/windows/WaitWindow.h"
#include "state/ProgramState.h"

namespace kvt {

std::string PrintItemsCaption(EventTab tab) {
  switch (tab) {
    case EventTab::Infractions: return "Print Infractions";
    case EventTab::MinorTimeOut: return "Print Minor/TimeOuts";
    case EventTab::DirectAssign: return "Print Direct Assign.";
    case EventTab::HomeContact: return "Print Home Contacts";
  }
  // Reached only by a value that is none of the four kinds; the caption is then empty.
  return {};
}

// The panel holds references to controls added to the frame, so it must not be used after they are
// gone. cmdShowAll has the same place and size as cmdViewInfractionList and is made visible only
// by a breakdown.
EventReportsPanel::EventReportsPanel(ProgramState& s, ui::Form& form, ui::Frame& frame, ui::CheckBox& busy,
                                     EventPanelWindow window)
    : EventTabStrip(PlacedIn<ui::TabStrip>(frame, "EventTabStrip", "", 720, 240, 5415, 255)),
      sortedStaffList(PlacedIn<ui::ListBox>(frame, "sortedStaffList", "", 720, 480, 1335, 2790)),
      sortedInfractionItemList(PlacedIn<ui::ListBox>(frame, "sortedInfractionItemList", "", 2040, 480, 3855, 2790)),
      InfractionTotal(PlacedIn<ui::Label>(frame, "InfractionTotal", "", 2880, 3360, 2415, 255)),
      cmdPrintStaff(PlacedIn<ui::CommandButton>(frame, "cmdPrintStaff", "Print Staff", 720, 3600, 1095, 375)),
      cmdPrintBoth(PlacedIn<ui::CommandButton>(frame, "cmdPrintBoth", "Print Both", 1920, 3600, 855, 375)),
      cmdPrintInfractions(
          PlacedIn<ui::CommandButton>(frame, "cmdPrintInfractions", "Print Infractions", 2880, 3600, 1815, 375)),
      cmdViewInfractionList(
          PlacedIn<ui::CommandButton>(frame, "cmdViewInfractionList", "View Lists", 4800, 3600, 1095, 375)),
      cmdShowAll(PlacedIn<ui::CommandButton>(frame, "cmdShowAll", "Show All", 4800, 3600, 1095, 375)),
      s_(s),
      form_(form),
      busy_(busy),
      window_(std::move(window)) {
  for (const char* caption : {"Infractions", "Minor/TimeOut", "Direct Assign.", "Home Contact"})
    EventTabStrip.AddTab(caption);
  // The handlers are wired last, so choosing the first tab here cannot run TabChosen while the
  // panel is still being built.
  EventTabStrip.SelectTab(1);
  for (ui::ListBox* list : {&sortedStaffList, &sortedInfractionItemList}) list->SetFontName("Courier");
  Clear(false);
  Wire();
}

void EventReportsPanel::Wire() {
  EventTabStrip.OnClick = [this] { TabChosen(); };
  cmdViewInfractionList.OnClick = [this] { ViewLists(); };
  cmdShowAll.OnClick = [this] { ShowAll(); };
  sortedStaffList.OnClick = [this] { StaffChosen(); };
  sortedInfractionItemList.OnClick = [this] { ItemChosen(); };
  cmdPrintBoth.OnClick = [this] { Print(cmdPrintStaff.Enabled(), cmdPrintInfractions.Enabled()); };
  cmdPrintStaff.OnClick = [this] { Print(true, false); };
  cmdPrintInfractions.OnClick = [this] { Print(false, true); };
  for (ui::Control* c : std::initializer_list<ui::Control*>{&sortedStaffList, &sortedInfractionItemList, &InfractionTotal})
    c->OnMouseMove = [this](int, int, int, int) {
      if (window_.showHelp) window_.showHelp(kEventCountsHelp);
    };
}

// The strip counts from 1 and the enum from 0, so tab 3 becomes value 2. The captions added in the
// constructor must therefore stay in the enum's order. An index outside 1 to 4 counts as
// Infractions.
EventTab EventReportsPanel::Tab() const {
  const int i = EventTabStrip.SelectedIndex();
  return i >= 1 && i <= 4 ? static_cast<EventTab>(i - 1) : EventTab::Infractions;
}

void EventReportsPanel::Clear(bool anyGrade) {
  sortedStaffList.Clear();
  sortedInfractionItemList.Clear();
  // Emptied together with the list boxes, so that no row index can reach a line of the former
  // result.
  shown_ = {};
  InfractionTotal.SetCaption("");
  EnablePrints(false, false, false);
  cmdShowAll.SetVisible(false);
  cmdViewInfractionList.SetEnabled(anyGrade);
}

void EventReportsPanel::TabChosen() {
  if (window_.clearLists) window_.clearLists();
  // Set after clearLists, so the button ends up enabled whatever that callback does to it.
  cmdViewInfractionList.SetEnabled(true);
  cmdPrintInfractions.SetCaption(PrintItemsCaption(Tab()));
}

void EventReportsPanel::ViewLists() {
  // datesReady, filters and headingLines are called without a test and must be set; clearLists and
  // showHelp may be left empty.
  if (!window_.datesReady()) return;
  if (window_.clearLists) window_.clearLists();
  EventScanOptions o = window_.filters();
  o.tab = Tab();
  scan_ = ScanEventTallies(s_, o, [this](std::uint32_t n, const ChainWalk&) { return OfferChainRepair(s_, n); });
  // A cancelled scan shows nothing: ShowAll is skipped and the previous lists are not put back.
  if (scan_.cancelled) return;
  ShowAll();
}

// The one place that fills the list boxes. shown_ is replaced along with them, which keeps row i
// of a box equal to line i of its vector.
void EventReportsPanel::Fill(const EventLists& lists) {
  shown_ = lists;
  sortedStaffList.Clear();
  sortedInfractionItemList.Clear();
  for (const std::string& text : TextsOf(lists.staff)) sortedStaffList.AddItem(text);
  for (const std::string& text : TextsOf(lists.items)) sortedInfractionItemList.AddItem(text);
}

void EventReportsPanel::ShowAll() {
  Fill(AllStaffLists(s_, scan_));
  // The title follows the tab that was scanned, which need not be the tab selected now.
  form_.SetCaption(AllStaffCaption(scan_.tab));
  InfractionTotal.SetCaption(EntriesText(shown_.total));
  cmdShowAll.SetVisible(false);
  EnablePrints(true, true, true);
}

void EventReportsPanel::StaffChosen() {
  // The line is a copy, because ShowBreakdown replaces shown_ while its name is still wanted.
  const std::optional<TallyLine> line = ChosenLine(sortedStaffList, shown_.staff);
  if (!line) return;
  EnablePrints(false, false, true);
  const EventLists lists = StaffBreakdown(s_, scan_, line->number);
  ShowBreakdown(lists, StaffBreakdownCaption(scan_.tab, line->name), EntriesText(lists.total));
}

void EventReportsPanel::ItemChosen() {
  const std::optional<TallyLine> line = ChosenLine(sortedInfractionItemList, shown_.items);
  if (!line) return;
  EnablePrints(true, false, false);
  // The total repeats the clicked line's count as the list shows it.
  ShowBreakdown(ItemBreakdown(s_, scan_, line->number), ItemBreakdownCaption(scan_.tab, line->name),
                CountFieldOf(*line) + " entries");
}

std::optional<TallyLine> EventReportsPanel::ChosenLine(const ui::ListBox& list,
                                                       const std::vector<TallyLine>& lines) const {
  const int i = list.ListIndex();
  // Rejects a click during printing, no selection (a negative index) and a row beyond the lines
  // held.
  if (busy_.Value() == ui::kChecked || i < 0 || i >= static_cast<int>(lines.size())) return std::nullopt;
  return lines[static_cast<std::size_t>(i)];
}

void EventReportsPanel::ShowBreakdown(const EventLists& lists, const std::string& caption, const std::string& total) {
  Fill(lists);
  cmdShowAll.SetVisible(true);
  form_.SetCaption(caption);
  InfractionTotal.SetCaption(total);
}

void EventReportsPanel::Print(bool staff, bool items) {
  busy_.SetValue(ui::kChecked);
  // Unchecks the busy box even if printing throws; on the normal path the box has already been
  // unchecked below.
  struct Released {
    ui::CheckBox& busy;
    ~Released() { busy.SetValue(ui::kUnchecked); }
  } released{busy_};
  EventPrintTexts texts = window_.headingLines();
  // The title and the total are read from the screen before ShowAll overwrites them, so a printed
  // breakdown carries its own heading.
  texts.caption = form_.Caption();
  texts.totalText = InfractionTotal.Caption();
  const std::vector<TallyLine> none;
  {
    const WaitWindow wait(s_, "Printing Report");
    // An empty list stands in for the side that was not asked for.
    PrintEventLists(s_, texts, staff ? shown_.staff : none, items ? shown_.items : none);
  }
  busy_.SetValue(ui::kUnchecked);
  // A print from a breakdown also ends with the full lists back on screen.
  ShowAll();
}

void EventReportsPanel::EnablePrints(bool staff, bool both, bool items) {
  cmdPrintStaff.SetEnabled(staff);
  cmdPrintBoth.SetEnabled(both);
  cmdPrintInfractions.SetEnabled(items);
}

}  // namespace kvt
