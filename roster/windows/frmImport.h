#pragma once
// "Import Wizard": step 1 chooses the file, step 2 says what each field of
// a line is, step 3 what may change; then the staff look-up table and the
// import. Modeless; the main window's timers stay off while it is open.

#include <optional>
#include <string>

#include "platform/ui/Ui.h"
#include "roster/import/ImportFile.h"
#include "roster/import/ImportPlan.h"

namespace kvt {

struct ProgramState;

class frmImport : public ui::Form {
 public:
  static constexpr const char* kName = "frmImport";
  static constexpr int kShownFields = 14;

  frmImport(ui::Host& host, ProgramState& s);

  ui::Label& Label2 = Add<ui::Label>("Label2");
  // Step 1.
  ui::Frame& frameImport = Add<ui::Frame>("frameImport");
  ui::Label& LabelDrive = frameImport.Add<ui::Label>("LabelDrive");
  ui::DriveListBox& Drive = frameImport.Add<ui::DriveListBox>("Drive");
  ui::Label& LabelLook = frameImport.Add<ui::Label>("LabelLook");
  ui::DirListBox& DirList = frameImport.Add<ui::DirListBox>("DirList");
  ui::Label& LabelType = frameImport.Add<ui::Label>("LabelType");
  ui::OptionButton& optCSV = frameImport.Add<ui::OptionButton>("optCSV");
  ui::OptionButton& optText = frameImport.Add<ui::OptionButton>("optText");
  ui::OptionButton& optAllFiles = frameImport.Add<ui::OptionButton>("optAllFiles");
  ui::Label& LabelFile = frameImport.Add<ui::Label>("LabelFile");
  ui::FileListBox& fileList = frameImport.Add<ui::FileListBox>("fileList");
  ui::CommandButton& Command7 = frameImport.Add<ui::CommandButton>("Command7");  // "Next >"
  ui::CommandButton& Command8 = frameImport.Add<ui::CommandButton>("Command8");  // "Cancel"
  // Steps 2 and 3.
  ui::ControlArray<ui::Label>& TheData = AddArray<ui::Label>("TheData");
  ui::ControlArray<ui::CheckBox>& Check1 = AddArray<ui::CheckBox>("Check1");
  ui::ControlArray<ui::Label>& LockedOut = AddArray<ui::Label>("LockedOut");
  ui::ControlArray<ui::OptionButton>& Option1 = AddArray<ui::OptionButton>("Option1");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");  // "Flag Register Codes"
  ui::Label& Label3 = Frame2.Add<ui::Label>("Label3");
  ui::ControlArray<ui::OptionButton>& optCase = Frame2.AddArray<ui::OptionButton>("optCase");
  ui::Label& Label4 = Add<ui::Label>("Label4");  // the step 3 text
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Show A Different Record"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Redo"
  ui::CommandButton& Command4 = Add<ui::CommandButton>("Command4");  // "Next >>"
  ui::CommandButton& Command6 = Add<ui::CommandButton>("Command6");  // "Next >>>"
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");  // "Cancel"

 private:
  void Place();
  void Opened();
  void ToStepTwo();
  void ShowLine();
  void Redo();
  void FieldIs(int option);
  void ToStepThree();
  void StartImport();
  void LinkNames(int index);
  void ShowCaseNote();
  roster::FlagCase CaseChosen() const;

  ProgramState& s_;
  std::string workingFolder_;  // the current folder when the wizard opened
  std::string path_;
  roster::ImportFile file_;
  std::size_t shown_ = 0;  // the line shown in step 2
  std::vector<std::string> fields_;
  int blue_ = 0;
  roster::ImportPlan plan_;
  bool linking_ = false;
};

// The utilities' "Import Demographic Data".
void ShowImport(ProgramState& s);

}  // namespace kvt
