#pragma once
// The Options #2 tab on the editor's frame(5): the triggered detentions,
// the minor word, the fading days, the counselor alert and the special
// message saved as the options tail; the Date-To-Be-Served option
// switched at the click, apart from saving.

#include "platform/ui/Ui.h"
#include "siteeditor/options2/OptionsTail.h"

namespace kvt {

struct ProgramState;
class frmSiteEditor;

class Options2Page {
 public:
  Options2Page(frmSiteEditor& editor, ProgramState& s);

  ui::Frame& page;
  ui::Frame& Frame7;
  ui::CheckBox& chkDoubletm;
  ui::TextBox& textNumberToTrigger;
  ui::Label& LabelTrigger;
  ui::Label& Label49;
  ui::OptionButton& optTriggeredProg;
  ui::OptionButton& optTriggeredNon;
  ui::Frame& Frame8;
  ui::Label& Label29;
  ui::TextBox& textPhonePrefix;
  ui::Label& label32;
  ui::TextBox& textFading;
  ui::CheckBox& chkCounselorAlert;
  ui::CheckBox& IncludeDTBS;
  ui::Frame& Frame9;
  ui::CheckBox& chkNone;
  ui::ControlArray<ui::CheckBox>& chkNoteStage;  // 1 to 7
  ui::TextBox& textMessage;
  ui::CheckBox& chkHelpOption2;
  ui::Label& helpOption2;

  void Load();
  void Save();
  Options2Fields Fields() const;

 private:
  void Layout();
  void Wire();
  void WireHelp();
  void Show(const Options2Fields& f);
  void TriggerShown(bool on);
  void MessageShown(bool on);
  bool AnyStage() const;
  void Changed();
  void DoubleClicked();
  void NoneClicked();
  void StageClicked();
  void MinorWordChanged();
  void DateToBeServedClicked();

  frmSiteEditor& editor_;
  ProgramState& s_;
  std::string minorWordShown_;
};

}  // namespace kvt
