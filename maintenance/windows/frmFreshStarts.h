#pragma once
// "Give Students A Fresh Start": a fresh start, and on request level One,
// for the students of the ticked grades on one day; published afterwards.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmFreshStarts : public ui::Form {
 public:
  static constexpr const char* kName = "frmFreshStarts";

  frmFreshStarts(ui::Host& host, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ControlArray<ui::CheckBox>& includeGrade = Frame1.AddArray<ui::CheckBox>("includeGrade");
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Continue"
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::ProgressBar& ProgressBar1 = Add<ui::ProgressBar>("ProgressBar1");

 private:
  void WhenLoaded();
  void Continue();
  bool GiveAll(const std::string& entry, const std::string& grades);

  ProgramState& s_;
};

// Modal.
void ShowFreshStarts(ProgramState& s);

}  // namespace kvt
