#pragma once
// "KVT Print Group Reports": reports for the marked members of a group
// list. It lives until Close; its marks and counter last while it is open.

#include <string>
#include <vector>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmGroupReports : public ui::Form {
 public:
  static constexpr const char* kName = "frmGroupReports";

  frmGroupReports(ui::Host& h, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");  // "Make a selection:"
  ui::OptionButton& Option1 = Frame1.Add<ui::OptionButton>("Option1");  // "Full Report"
  ui::OptionButton& Option2 = Frame1.Add<ui::OptionButton>("Option2");  // "Short Report (14 day window)"
  ui::OptionButton& Option3 = Frame1.Add<ui::OptionButton>("Option3");  // "Report from:"
  ui::TextBox& textStart = Frame1.Add<ui::TextBox>("textStart");
  ui::Label& Label1 = Frame1.Add<ui::Label>("Label1");  // "to"
  ui::TextBox& textEnd = Frame1.Add<ui::TextBox>("textEnd");
  ui::ListBox& ListPrintJob = Add<ui::ListBox>("ListPrintJob");
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");  // "Print"
  ui::CommandButton& Command4 = Add<ui::CommandButton>("Command4");  // "Close"
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Mark All"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Clear All"
  ui::CheckBox& chkSkip = Add<ui::CheckBox>("chkSkip");
  ui::CheckBox& chkBeyondRestart = Add<ui::CheckBox>("chkBeyondRestart");
  ui::Label& counter = Add<ui::Label>("counter");
  ui::Label& Label2 = Add<ui::Label>("Label2");  // "marked."
  ui::CheckBox& help = Add<ui::CheckBox>("help");
  ui::Label& warning = Add<ui::Label>("warning");
  ui::CheckBox& Check1 = Add<ui::CheckBox>("Check1");  // busy: clicks on the list change nothing

  // Fills the list from the member list: every member row starts marked.
  void Fill(const std::vector<std::string>& memberNames);
  int Counter() const;

 private:
  void Design();
  void Wire();
  void WireHelp();
  void SetCounter(int n);
  void RowClicked();
  void RowDoubleClicked();
  void MarkAll();
  void ClearAll();
  void SkipClicked();
  void RangeChosen(bool range);
  void DateLeft(ui::TextBox& box, ui::TextBox& other, const char* warningText);
  void PrintClicked();
  std::vector<std::string> Rows() const;
  void SetRows(const std::vector<std::string>& rows);
  std::string SelectionHelp();
  void Help(const std::string& text);

  ProgramState& s_;
  int members_ = 0;  // the member count of the member list
  int toggledRow_ = -1;  // the row the click of this gesture toggled
};

// The member list's "Reports": the window placed below and right of the
// member list, or "There are no members in this group." without members.
void OpenGroupReports(ProgramState& s, const std::string& memberListCaption, int memberListLeft, int memberListTop,
                      const std::vector<std::string>& memberNames);

}  // namespace kvt
