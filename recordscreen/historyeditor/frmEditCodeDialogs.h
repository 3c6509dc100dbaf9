#pragma once
// The two code dialogs of the history editor: "Edit Infraction" for
// infraction entries and their extra codes, "Edit Timeouts/Minor
// Infractions" for minor entries and theirs. Both change the item code of
// the editor's row they were given the same way: the entry, its time-and-location line and
// its note, with an "EDI" request on an Editor station.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class CodeEditDialog : public ui::Form {
 public:
  ui::Label& currentItem = Add<ui::Label>("currentItem");
  ui::Frame& frameEditInfraction = Add<ui::Frame>("frameEditInfraction");
  ui::ListBox& listInfraction = frameEditInfraction.Add<ui::ListBox>("listInfraction");
  ui::CommandButton& Command9 = Add<ui::CommandButton>("Command9");  // "OK"
  ui::CommandButton& Command8 = Add<ui::CommandButton>("Command8");  // "Cancel"

 public:
  // The editor's row whose code the dialog changes; set before it shows.
  void EditRow(int row) { row_ = row; }

 protected:
  // minor: the minor codes are listed, else the infraction codes.
  CodeEditDialog(ui::Host& host, ProgramState& s, const char* name, bool minor);

 private:
  void Design();
  void Wire();
  void Fill();
  void Ok();

  ProgramState& s_;
  bool minor_;
  int row_ = 0;
};

class frmEditInfraction : public CodeEditDialog {
 public:
  static constexpr const char* kName = "frmEditInfraction";
  frmEditInfraction(ui::Host& host, ProgramState& s) : CodeEditDialog(host, s, kName, false) {}
};

class frmEditTimeOut : public CodeEditDialog {
 public:
  static constexpr const char* kName = "frmEditTimeOut";
  frmEditTimeOut(ui::Host& host, ProgramState& s) : CodeEditDialog(host, s, kName, true) {}
};

}  // namespace kvt
