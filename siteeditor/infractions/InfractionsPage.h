#pragma once
// The page shared by the Infractions and Minor Infractions tabs: one list
// of code items with its edit fields, flag options and add fields, on the
// editor's frame(0). It edits its own copy of the list; the program-wide
// code tables change only when the page is saved and site.dat read back,
// so a window open meanwhile never sees codes and texts out of step.

#include <string>

#include "platform/ui/Ui.h"
#include "siteeditor/infractions/InfractionItems.h"

namespace kvt {

struct ProgramState;
class frmSiteEditor;

class InfractionsPage {
 public:
  InfractionsPage(frmSiteEditor& editor, ProgramState& s);

  ui::Frame& page;
  ui::ListBox& listInfraction;
  ui::Label& labelCode;
  ui::Label& labelDemerits;
  ui::Label& labelInfraction;
  ui::TextBox& textCode;
  ui::TextBox& textDemerits;
  ui::TextBox& textInfraction;
  ui::OptionButton& optNone;
  ui::OptionButton& optCallHome;
  ui::OptionButton& optFading;
  ui::TextBox& textAddCode;
  ui::TextBox& textAddDemerits;
  ui::TextBox& textAddInfraction;
  ui::CommandButton& cmdAdd;
  ui::CommandButton& cmdRemove;
  ui::CommandButton& cmdDone;

  void Load(CodeListKind kind);
  void Save();
  const CodeListCopy& List() const { return list_; }

 private:
  void Layout();
  void Wire();
  void Fill();
  void ShowItemFields(bool on);
  void WeGotInfractions();
  void noInfractions();
  void ListClicked();
  void ListKey(int& key);
  void AddClicked();
  void AddCode();
  void AddCodeKey(int& key);
  void AddDemeritsKey(int& key);
  void AddStep(int key);
  void DoneClicked();
  void AbortAdd();
  void RemoveClicked();
  void DemeritsKey(int& key);
  void TextReleased();
  void FlagChosen(char flag);
  void Select(int index, bool swallowClick);
  void ShowItem(int index);
  bool AddMode() const { return textAddCode.Visible(); }
  bool AskToAddPending();

  frmSiteEditor& editor_;
  ProgramState& s_;
  CodeListKind kind_ = CodeListKind::Infractions;
  CodeListCopy list_;
};

}  // namespace kvt
