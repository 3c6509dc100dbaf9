#pragma once
// The "Staff Member Rprt" tab of the analysis window: the job list and the
// staff list, the cross-reference mode (the staff list then holds the
// students) and "Print Report". Its controls live in the tab's frame; the
// window lends it the include boxes, the date check and the range line.

#include <functional>
#include <string>
#include <vector>

#include "analysis/RankList.h"
#include "analysis/staff/StaffReport.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

struct StaffPanelWindow {
  ui::CheckBox& infractions;
  ui::CheckBox& admins;
  ui::CheckBox& contacts;
  ui::CheckBox& tally;
  ui::CheckBox& busy;                                    // chkprinting
  std::function<bool()> datesReady;                      // asks about missing or reversed dates
  std::function<void(std::string&, std::string&)> days;  // the window's From and To day codes
  std::function<std::string()> rangeLine;
  std::function<void(const std::string&)> showHelp;
};

inline constexpr const char* kAddAllWarning =
    "Reports may be several pages for each staff member. If you want to run reports for ALL staff members,"
    " it is recommended that you split up the job into small groups of 10 or 12."
    " If the job is taking too long, you may try turning the printer off and then"
    " cancel printing at the error message. Even then, your print queue may contain"
    " many pages that you will have to cancel by opening your current printer in your devices menu.";

class StaffReportPanel {
 public:
  StaffReportPanel(ProgramState& s, ui::Form& form, ui::Frame& frame, StaffPanelWindow window);

  ui::Frame& Frame2;
  ui::ListBox& JobList;
  ui::Frame& Frame1;
  ui::ListBox& StaffList;
  ui::Label& Label1;
  ui::CheckBox& chkXREF;
  ui::CommandButton& Command2;     // "Print Report"
  ui::CommandButton& cmdClearAll;  // "Clear All"
  ui::CommandButton& Command1;     // "Add All"

  // The tab as it opens: every staff code in the staff list, the job empty.
  void StaffReport();
  bool CrossReference() const { return chkXREF.Value() == ui::kChecked; }

 private:
  void Wire();
  void WireHelp();
  void Refill();
  void MoveToJob();
  void MoveBack();
  void StaffChosen();
  void ClearAll();
  void AddAll();
  void XrefClicked();
  void PrintReport();
  StaffIncludes Includes() const;

  ProgramState& s_;
  ui::Form& form_;
  StaffPanelWindow window_;
  std::vector<StaffMember> staff_, job_;  // each in the lists' order
  std::vector<RankRow> students_;         // the staff list in cross-reference mode
  bool resetting_ = false;
};

}  // namespace kvt
