#pragma once
// The Consequences tab on the editor's frame(1): the seven stages with
// their title, slip text and boxes, Insert and Delete moving every box of
// a row with it. Once Only is stored at the click while the rows stand as
// saved; after a move it goes with the save, so DoOnce.dat never names a
// stage by a number section 3 does not give it.

#include "platform/ui/Ui.h"
#include "siteeditor/stages/StageRows.h"

namespace kvt {

struct ProgramState;
class frmSiteEditor;

class StagesPage {
 public:
  StagesPage(frmSiteEditor& editor, ProgramState& s);

  ui::Frame& page;
  ui::ControlArray<ui::Label>& stageNumber;
  ui::ControlArray<ui::TextBox>& textConsTitle;
  ui::ControlArray<ui::TextBox>& textConsSlip;
  ui::ControlArray<ui::CheckBox>& chkActive;
  ui::ControlArray<ui::CheckBox>& chkCredit;
  ui::ControlArray<ui::CheckBox>& chkSame;
  ui::ControlArray<ui::CheckBox>& chkAuto;
  ui::ControlArray<ui::CheckBox>& DoOnce;
  ui::Label& Label17;
  ui::CommandButton& cmdInsertCons;
  ui::Label& Label18;
  ui::CommandButton& cmdDeleteCons;
  ui::CheckBox& chkConsHelp;
  ui::Label& helpCons;

  void Load();
  void Save();
  StageTable Rows() const;

 private:
  void Layout();
  void Wire();
  void WireRow(int i);
  void WireHelp();
  void Show(const StageTable& t);
  void Colours();
  void Moved(const StageTable& t);
  void Edited();
  void TitleFocused(int i);
  void TitleLeft(int i);
  void TitleChanged(int i);
  void SameClicked(int i);
  void OnceClicked();
  void InsertClicked();
  void DeleteClicked();
  void Buttons(bool enabled);

  frmSiteEditor& editor_;
  ProgramState& s_;
  int selected_ = 0;
  bool rowsMoved_ = false;
  std::array<std::string, kStageRowCount> titleShown_{};
};

}  // namespace kvt
