#pragma once
// "Confirmation Slip Print Queue Manager": the queued confirmation slips,
// ten of one consequence a page, each set to clear, print (reprint) or
// postpone and saved back into the queue files; a staff name respelled;
// a student's record opened. Modeless; it prints nothing itself.

#include <optional>
#include <vector>

#include "platform/ui/Ui.h"
#include "printing/confirmations/SlipQueue.h"

namespace kvt {

struct ProgramState;

class frmConfirmationManager : public ui::Form {
 public:
  static constexpr const char* kName = "frmConfirmationManager";

  frmConfirmationManager(ui::Host& h, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");  // the window's hint
  ui::Label& Label2 = Add<ui::Label>("Label2");  // "Double-click staff name ..."
  ui::Label& Label3 = Add<ui::Label>("Label3");  // "Double-click student name ..."
  ui::Label& Label4 = Add<ui::Label>("Label4");  // "If a consequences does not appear ..."
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");  // the page's consequence name
  ui::ControlArray<ui::Label>& lblHead = Frame1.AddArray<ui::Label>("lblHead");
  ui::ControlArray<ui::Label>& lblRow = Frame1.AddArray<ui::Label>("lblRow");
  ui::ControlArray<ui::Label>& lblStudent = Frame1.AddArray<ui::Label>("lblStudent");
  ui::ControlArray<ui::Label>& lblInfraction = Frame1.AddArray<ui::Label>("lblInfraction");
  ui::ControlArray<ui::Label>& lblStaff = Frame1.AddArray<ui::Label>("lblStaff");
  ui::ControlArray<ui::Label>& lblDate = Frame1.AddArray<ui::Label>("lblDate");
  ui::ControlArray<ui::Label>& lblTimes = Frame1.AddArray<ui::Label>("lblTimes");
  ui::ControlArray<ui::Frame>& fraChoice = Frame1.AddArray<ui::Frame>("fraChoice");
  ui::ControlArray<ui::Shape>& imgState = Frame1.AddArray<ui::Shape>("imgState");
  ui::Label& lblKey = Add<ui::Label>("lblKey");  // "Key:"
  ui::ControlArray<ui::Shape>& imgKey = AddArray<ui::Shape>("imgKey");
  ui::ControlArray<ui::Label>& lblKeyText = AddArray<ui::Label>("lblKeyText");
  ui::Label& lblMore = Add<ui::Label>("lblMore");  // "Click either [More] or [Next] ..."
  ui::CheckBox& chkClearAll = Add<ui::CheckBox>("chkClearAll");  // "Mark all to be cleared"
  ui::CommandButton& cmdBack = Add<ui::CommandButton>("cmdBack");
  ui::CommandButton& cmdNext = Add<ui::CommandButton>("cmdNext");
  ui::CommandButton& cmdMore = Add<ui::CommandButton>("cmdMore");
  ui::CommandButton& cmdSave = Add<ui::CommandButton>("cmdSave");  // "Save Changes"
  ui::CommandButton& cmdExit = Add<ui::CommandButton>("cmdExit");

  // A row's three choices, inside fraChoice(row).
  ui::OptionButton& optClear(int row) const { return *clear_[static_cast<std::size_t>(row)]; }
  ui::OptionButton& optPrint(int row) const { return *print_[static_cast<std::size_t>(row)]; }
  ui::OptionButton& optPostpone(int row) const { return *postpone_[static_cast<std::size_t>(row)]; }

  const std::vector<QueuedSlip>& Slips() const { return slips_; }
  const SlipPage& Page() const { return page_; }

 private:
  void Design();
  void DesignRow(int row);
  void QueueLoaded();
  void Closing();
  bool MayDeleteQueueFiles() const;
  void ClearGrid();
  void PopulateTheGrid(const SlipPage& page);
  void DoTheDots(int row, int state);
  std::optional<char> ChoiceOf(int row) const;
  void SaveQueue();
  bool SavedOrDropped();
  void NextPressed();
  void BackPressed();
  void SavePressed();
  void ExitPressed();
  void ClearAllClicked();
  void StaffDoubleClicked(int row);
  void StudentDoubleClicked(int row);

  ProgramState& s_;
  std::vector<ui::OptionButton*> clear_, print_, postpone_;
  std::vector<QueuedSlip> slips_;
  SlipPage page_;
  std::optional<char> backTo_;
  bool filling_ = false;
};

// Loads the manager and shows it when its queue holds a slip; true then.
// An empty queue is told and the window unloaded.
bool ShowConfirmationManager(ProgramState& s);

}  // namespace kvt
