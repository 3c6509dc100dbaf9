#pragma once
// The Special Consequences tab on the editor's frame(2): the seven regular
// stages shown, the nine additional consequences edited, one warning at
// the first change that entries already made will show the new names.

#include "platform/ui/Ui.h"
#include "siteeditor/additionals/Additionals.h"

namespace kvt {

struct ProgramState;
class frmSiteEditor;

class AdditionalsPage {
 public:
  AdditionalsPage(frmSiteEditor& editor, ProgramState& s);

  ui::Frame& page;
  ui::Frame& frameRegular;
  ui::Frame& frameAdditional;
  ui::ControlArray<ui::Label>& fixedCons;
  ui::ControlArray<ui::TextBox>& textadditional;
  ui::CheckBox& chkHelpAdditionals;
  ui::Label& helpAdditionals;

  void Load();
  void Save();

 private:
  void Layout();
  void Wire();
  void Changed();

  frmSiteEditor& editor_;
  ProgramState& s_;
};

}  // namespace kvt
