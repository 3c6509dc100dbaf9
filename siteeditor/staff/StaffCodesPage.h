#pragma once
// The staff-code page on the editor's frame(8): the codes of teacher.dat,
// a code added with its key, marked exempt, its entries reassigned to
// another code, and removed after its entries went to another. Every
// change is written at once; the page has no saver.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;
class frmSiteEditor;

class StaffCodesPage {
 public:
  StaffCodesPage(frmSiteEditor& editor, ProgramState& s);

  ui::Frame& page;
  ui::ListBox& staffList;
  ui::Label& staffCount;
  ui::CommandButton& Command5;  // "Add New Code"
  ui::CommandButton& cmdRemoveStaff;
  ui::CommandButton& cmdReassign;
  ui::CommandButton& cmdCancelRemove;
  ui::CommandButton& cmdCancelReassign;
  ui::CheckBox& chkExempt;
  ui::Label& Label37;
  ui::Label& Label38;
  ui::Label& Prompt;
  ui::Label& oldStaff;
  ui::Label& newStaff;
  ui::TextBox& guide;
  ui::TextBox& Warning;
  ui::TextBox& StaffWarning;
  ui::ProgressBar& Bar;
  ui::CheckBox& chkHelp;
  ui::TextBox& help;

  // EditTeacherCodes.
  void Load();

 private:
  void Layout();
  void Wire();
  void WireHelp();
  void BuildStaffList();
  void FillList();
  void SelectItem(const std::string& item);
  void ListClicked();
  void AddClicked();
  void ExemptReleased();
  void RemoveClicked();
  void ReassignClicked();
  void StartReassign();
  void ConfirmReassign();
  bool RemoveSource(const std::string& source, const std::string& key);
  void EndReassign();
  void CancelClicked(bool reassign);
  void ShowHelp(const std::string& text);
  std::string ReassignHelp() const;
  std::string Source() const;

  frmSiteEditor& editor_;
  ProgramState& s_;
};

}  // namespace kvt
