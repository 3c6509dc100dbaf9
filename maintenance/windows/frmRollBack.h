#pragma once
// "Dr. KVT - Data Roll Back ": the weekday sets, newest at the top and
// chosen; rolls the data files back to one (all or the support files only),
// undoes the last roll-back, makes a new set for now, opens the search for
// one lost record, and, with "Roll Back Software" ticked, puts an earlier
// program copy back. The work is in maintenance/rollback/.

#include <string>
#include <vector>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

inline constexpr int kRollBackOptions = 7;  // one a weekday

class frmRollBack : public ui::Form {
 public:
  static constexpr const char* kName = "frmRollBack";

  frmRollBack(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::ControlArray<ui::OptionButton>& optRollBack = AddArray<ui::OptionButton>("optRollBack");
  ui::Frame& fraSoftware = Add<ui::Frame>("fraSoftware");
  ui::ControlArray<ui::OptionButton>& optSoftware = fraSoftware.AddArray<ui::OptionButton>("optSoftware");
  ui::Label& lblSoftware = Add<ui::Label>("lblSoftware");
  ui::CheckBox& SupportOnly = Add<ui::CheckBox>("SupportOnly");
  ui::CheckBox& chkRollBackSoftware = Add<ui::CheckBox>("chkRollBackSoftware");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::CommandButton& cmdRollBack = Add<ui::CommandButton>("cmdRollBack");
  ui::CommandButton& cmdUndo = Add<ui::CommandButton>("cmdUndo");
  ui::CommandButton& cmdOverWrite = Add<ui::CommandButton>("cmdOverWrite");
  ui::CommandButton& cmdSearch = Add<ui::CommandButton>("cmdSearch");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CheckBox& hiddenCheck = Add<ui::CheckBox>("hiddenCheck");

  // The sets as listed, oldest first (read by the lost-record search).
  const std::vector<std::string>& RollBackList() const { return list_; }

 private:
  void Layout();
  void WhenLoaded();
  void PlaceOptions();
  void RollBack();
  void RollBackDataAsked();
  void SoftwareMode();
  void UndoAsked();
  void OverWriteAsked();
  void Search();

  ProgramState& s_;
  std::vector<std::string> list_;
  std::string markerDay_;
  std::vector<std::string> versions_;
};

// Modal: the start-up's callers end the program after it.
void ShowRollBack(ProgramState& s);
// The repair panel's "Roll Back Data": the utilities window hides, this
// one opens modeless.
void ShowRollBackFromUtilities(ProgramState& s);

}  // namespace kvt
