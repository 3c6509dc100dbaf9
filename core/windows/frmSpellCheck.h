#pragma once
// "Check Spelling": the searched name is not in the file; the user picks
// the student meant (optionally correcting the stored spelling), types
// the name again, searches the back-ups, or gives up. In import mode
// (HeaderFontSize holds "frmImport") Skip passes the student over and
// Cancel stops the import.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmSpellCheck : public ui::Form {
 public:
  static constexpr const char* kName = "frmSpellCheck";

  frmSpellCheck(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::ComboBox& Combo1 = Add<ui::ComboBox>("Combo1");
  ui::CommandButton& cmdOK = Add<ui::CommandButton>("cmdOK");
  ui::CommandButton& cmdReEnter = Add<ui::CommandButton>("cmdReEnter");
  ui::CommandButton& cmdImprtCancel = Add<ui::CommandButton>("cmdImprtCancel");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& cmdTryHard = Add<ui::CommandButton>("cmdTryHard");
  ui::CheckBox& update = Add<ui::CheckBox>("update");

 private:
  void Loaded();
  void ChooseName();
  void ReEnter();
  ProgramState& s_;
};

}  // namespace kvt
