#pragma once
// The Admin. Assign. tab on the editor's frame(3): the numbered items of
// the direct assignments, edited, added with the next free number and
// removed (item Z excepted) on the page's own copy until it is saved.

#include "platform/ui/Ui.h"
#include "siteeditor/directs/DirectItems.h"

namespace kvt {

struct ProgramState;
class frmSiteEditor;

class DirectsPage {
 public:
  DirectsPage(frmSiteEditor& editor, ProgramState& s);

  ui::Frame& page;
  ui::ListBox& listDirects;
  ui::Label& NewCode;
  ui::TextBox& textDirect;
  ui::TextBox& textAddDirect;
  ui::CommandButton& cmdAddDirect;
  ui::Label& Label19;
  ui::CommandButton& cmdRemoveDirect;
  ui::CommandButton& cmdDoneDirect;
  ui::CheckBox& chkHelpDirects;
  ui::Label& helpDirects;

  void Load();
  void Save();
  const DirectListCopy& List() const { return list_; }

 private:
  void Layout();
  void Wire();
  void Fill();
  void ListClicked();
  void AddClicked();
  void AddDirectCode();
  void AddDirect(int key);
  void DoneClicked();
  void AbortAddDirect();
  void TextReleased();
  void RemoveClicked();
  void WeGotDirects();
  void noDirects();
  bool AskToAddPending();
  bool AddMode() const { return textAddDirect.Visible(); }

  frmSiteEditor& editor_;
  ProgramState& s_;
  DirectListCopy list_;
};

}  // namespace kvt
