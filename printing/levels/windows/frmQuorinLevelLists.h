#pragma once
// "Print Quorin Level Lists" (modal, over the level table): the levels and
// grades to list, gray lines, and blind lists of student numbers only.

#include <vector>

#include "platform/ui/Ui.h"
#include "printing/levels/LevelPrints.h"

namespace kvt {

struct ProgramState;

class frmQuorinLevelLists : public ui::Form {
 public:
  static constexpr const char* kName = "frmQuorinLevelLists";

  frmQuorinLevelLists(ui::Host& h, ProgramState& s);

  // Check(1)..Check(4) "Quorin Level One".."Four", Check(0) the All Stars.
  ui::ControlArray<ui::CheckBox>& Check = AddArray<ui::CheckBox>("Check");
  ui::CheckBox& CheckAll = Add<ui::CheckBox>("CheckAll");  // "Check All"
  // grade(1)..grade(n) the site's grades; grade(0) "Whole School", never shown.
  ui::ControlArray<ui::CheckBox>& grade = AddArray<ui::CheckBox>("grade");
  ui::CheckBox& CheckGrayLine = Add<ui::CheckBox>("CheckGrayLine");  // "Include Gray Lines"
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");                      // "Blind Lists"
  ui::CheckBox& chkBlindLists = Frame1.Add<ui::CheckBox>("chkBlindLists");  // "Print ID numbers only"
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Print"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Cancel"

  // The lists the boxes ask for, All Stars first.
  std::vector<LevelListChoice> Choices() const;

 private:
  void Design();
  void Loaded();
  void CheckAllClicked();
  void PrintClicked();

  ProgramState& s_;
};

}  // namespace kvt
