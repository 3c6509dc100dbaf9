#pragma once
// "Export to CSV format file": the name and place of a list export, a CSV
// file in a folder the user chooses or a list for the web pages with the
// days it stays. Modal; the chosen full name, "" after Cancel.

#include <string>

#include "platform/ui/FileLists.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

enum class CsvDialogUse {
  MemberListCsv,  // the member list's CSV icon: the web list may be chosen too
  MemberListWeb,  // the member list's Web Engine button: the web list chosen
  OtherExport,    // another window's CSV export (the rank list): CSV only
};

class frmCSV : public ui::Form {
 public:
  static constexpr const char* kName = "frmCSV";

  frmCSV(ui::Host& host, ProgramState& s);

  ui::OptionButton& optCSV = Add<ui::OptionButton>("optCSV");
  ui::OptionButton& optHTML = Add<ui::OptionButton>("optHTML");
  ui::DriveListBox& Drive1 = Add<ui::DriveListBox>("Drive1");
  ui::DirListBox& Dir1 = Add<ui::DirListBox>("Dir1");
  ui::Label& Label2 = Add<ui::Label>("Label2");  // "Delete in"
  ui::TextBox& DeleteDays = Add<ui::TextBox>("DeleteDays");
  ui::Label& Label3 = Add<ui::Label>("Label3");  // "days. 0 = Do Not Delete"
  ui::Label& Label1 = Add<ui::Label>("Label1");  // "Save As:"
  ui::TextBox& Text1 = Add<ui::TextBox>("Text1");
  ui::CommandButton& cmdSave = Add<ui::CommandButton>("cmdSave");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Cancel"

  // Ready for one export of this title, starting in folder.
  void Prepare(const std::string& title, CsvDialogUse use, const std::string& folder);
  const std::string& Result() const { return result_; }

 private:
  void KindChosen();
  void DriveChosen();
  void Save();

  ProgramState& s_;
  std::string result_;
};

// The dialog shown modal for an export of this title: the full name, ""
// when cancelled.
std::string ShowCsv(ProgramState& s, const std::string& title, CsvDialogUse use);

}  // namespace kvt
