#pragma once
// "Archive Assistant": the year folders beside the working folder, the
// switch to one of them, the search for last year's, the details of both
// folders and the import of a past year from removable media.

#include <optional>
#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmArchives : public ui::Form {
 public:
  static constexpr const char* kName = "frmArchives";

  frmArchives(ui::Host& host, ProgramState& s);

  ui::Label& SearchPrompt = Add<ui::Label>("SearchPrompt");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::ControlArray<ui::OptionButton>& optArchive = AddArray<ui::OptionButton>("optArchive");
  ui::CommandButton& cmdSwitch = Add<ui::CommandButton>("cmdSwitch");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& cmdImport = Add<ui::CommandButton>("cmdImport");
  ui::CommandButton& cmdDetails = Add<ui::CommandButton>("cmdDetails");
  ui::CommandButton& cmdSearch = Add<ui::CommandButton>("cmdSearch");
  ui::CheckBox& chkHelp = Add<ui::CheckBox>("chkHelp");
  ui::Label& help = Add<ui::Label>("help");
  ui::Label& Label3 = Add<ui::Label>("Label3");
  ui::TextBox& HoldDir = Add<ui::TextBox>("HoldDir");
  ui::Label& Label4 = Add<ui::Label>("Label4");
  ui::TextBox& SisterDir = Add<ui::TextBox>("SisterDir");
  ui::TextBox& ParentDir = Add<ui::TextBox>("ParentDir");
  ui::ProgressBar& ProgressBar1 = Add<ui::ProgressBar>("ProgressBar1");
  ui::CommonDialog& CommonDialog1 = Add<ui::CommonDialog>("CommonDialog1");

  const std::string& WorkingFolder() const { return workingFolder_; }
  const std::string& ArchiveTarget() const { return archiveTarget_; }

 private:
  void Layout();
  void PlaceButtons(int row);
  int ClosedHeight() const;
  void Wire();
  void WhenLoaded();
  void Pick(int index);
  void Switch();
  void Search();
  void Import();
  void ToggleDetails();
  void ToggleHelp();
  void ShowHelp(const std::string& control);
  std::optional<std::string> ChooseSource();

  ProgramState& s_;
  std::string workingFolder_;
  std::string archiveTarget_;
  bool switching_ = false;  // the timers stay stopped while the data moves
};

// Modal.
void ShowArchives(ProgramState& s);

}  // namespace kvt
