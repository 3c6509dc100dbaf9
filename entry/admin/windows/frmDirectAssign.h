#pragma once
// "Direct Administrative Assignment" for the student of the record
// screen: an item, a consequence, the level it holds the student to, the
// staff member and the date; the item's policy text; and the level
// actions (fresh start, forced level, the lock on level Four, Bravo
// points). The work is in entry/admin/DirectAssignment.h and
// LevelActions.h; the window maps its boxes to it.

#include <optional>
#include <string>

#include "data/StudentOnFile.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmDirectAssign : public ui::Form {
 public:
  static constexpr const char* kName = "frmDirectAssign";

  frmDirectAssign(ui::Host& host, ProgramState& s);

  ui::TextBox& TextName = Add<ui::TextBox>("TextName");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");  // "Highlight the Infraction Here"
  ui::ListBox& ListInfraction = Frame1.Add<ui::ListBox>("ListInfraction");
  ui::Label& Label1 = Frame1.Add<ui::Label>("Label1");  // "Double Click an Item Above ..."
  ui::TextBox& TextInfraction = Add<ui::TextBox>("TextInfraction");
  ui::Frame& frmPolicy = Add<ui::Frame>("frmPolicy");  // "Policy:"
  ui::TextBox& PolicyText = frmPolicy.Add<ui::TextBox>("PolicyText");
  ui::CheckBox& chkIncludePolicy = frmPolicy.Add<ui::CheckBox>("chkIncludePolicy");
  ui::Shape& SaveBorder = frmPolicy.Add<ui::Shape>("SaveBorder");
  ui::CommandButton& cmdSavePolicy = frmPolicy.Add<ui::CommandButton>("cmdSavePolicy");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");  // "Highlight the Consequence Here:"
  ui::ListBox& ListCons = Frame2.Add<ui::ListBox>("ListCons");
  ui::TextBox& TextCons = Add<ui::TextBox>("TextCons");
  ui::Frame& Frame4 = Add<ui::Frame>("Frame4");  // "Hold to:"
  ui::ControlArray<ui::OptionButton>& optQX = Frame4.AddArray<ui::OptionButton>("optQX");
  ui::Frame& Frame3 = Add<ui::Frame>("Frame3");  // "Assigned by:"
  ui::ListBox& ListStaff = Frame3.Add<ui::ListBox>("ListStaff");
  ui::TextBox& TextStaff = Frame3.Add<ui::TextBox>("TextStaff");
  ui::Label& Label2 = Add<ui::Label>("Label2");  // "Use this date:"
  ui::TextBox& TextDate = Add<ui::TextBox>("TextDate");
  ui::CheckBox& chkStepUp = Add<ui::CheckBox>("chkStepUp");
  ui::CheckBox& chkPhoneExport = Add<ui::CheckBox>("chkPhoneExport");
  ui::CheckBox& chkPrintConfirmation = Add<ui::CheckBox>("chkPrintConfirmation");
  ui::Label& warning = Add<ui::Label>("warning");
  ui::CommandButton& cmdFresh = Add<ui::CommandButton>("cmdFresh");
  ui::CommandButton& cmdForce = Add<ui::CommandButton>("cmdForce");
  ui::CommandButton& cmdQXlock = Add<ui::CommandButton>("cmdQXlock");
  ui::CommandButton& Command4 = Add<ui::CommandButton>("Command4");  // "Set Restart Marker"
  ui::Frame& BravoFrame = Add<ui::Frame>("BravoFrame");  // "Add Bravo Points"
  ui::ControlArray<ui::OptionButton>& Bravo = BravoFrame.AddArray<ui::OptionButton>("Bravo");
  ui::CommandButton& Command3 = BravoFrame.Add<ui::CommandButton>("Command3");  // "About Bravo Points"
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "OK"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Cancel"
  ui::CheckBox& chkHoldWindow = Add<ui::CheckBox>("chkHoldWindow");
  ui::CheckBox& chkNotNow = Add<ui::CheckBox>("chkNotNow");

  // Fills the window for the student (the window's load); the level
  // actions work on the record buffer, lent the student.
  void Prepare(const StudentOnFile& student);

 private:
  void Design();
  void Wire();
  void ShowWarning(const std::string& text);
  void Assign();
  void ItemChosen();
  void EditPolicy();
  void SavePolicyText();
  void ConsequenceChosen();
  void DegreeChosen(int index);
  void StaffTyped();
  void DefaultBoxClicked(ui::CheckBox& box);
  // The pending assignment written first (the window held open), the date
  // checked: its day code, nothing when the action stops.
  std::optional<std::string> LevelActionStart();
  void FreshStart();
  void Force();
  void Lock();
  void BravoChosen(int index);
  // The staff key of the staff box; nothing (with the warning) when none.
  std::optional<std::string> StaffKeyOfBox();
  std::string Student() const;
  void ShowStudentAgain();
  void CloseWindow();

  ProgramState& s_;
  bool policyShown_ = false;
  StudentOnFile student_;
};

// The record screen's "Direct Assignment": the window modeless on the
// student in the buffer.
void ShowDirectAssign(ProgramState& s, const StudentOnFile& student);
// Takes the record screen's Command1 ("Direct Assignment") from its seam.
void ConnectDirectAssign(ProgramState& s);

}  // namespace kvt
