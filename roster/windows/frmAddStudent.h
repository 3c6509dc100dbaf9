#pragma once
// "Add a New Student": one new student at the end of the student file,
// every box checked before anything is written, shown on the record
// screen afterwards. Modal; the main window's timers rest while it is open.

#include "platform/ui/Ui.h"
#include "roster/StudentBoxes.h"
#include "roster/windows/StudentForm.h"

namespace kvt {

struct ProgramState;

class frmAddStudent : public ui::Form {
 public:
  static constexpr const char* kName = "frmAddStudent";

  frmAddStudent(ui::Host& host, ProgramState& s);

  ui::Label& lblName = Add<ui::Label>("lblName");
  ui::TextBox& StuName = Add<ui::TextBox>("StuName");
  ui::Label& lblPhone = Add<ui::Label>("lblPhone");
  ui::TextBox& StuPhone = Add<ui::TextBox>("StuPhone");
  ui::Label& lblRoll = Add<ui::Label>("lblRoll");
  ui::TextBox& StuRoll = Add<ui::TextBox>("StuRoll");
  ui::Label& lblAdv = Add<ui::Label>("lblAdv");
  ui::TextBox& StuAdv = Add<ui::TextBox>("StuAdv");
  ui::Label& lblGrade = Add<ui::Label>("lblGrade");
  ui::TextBox& StuGrade = Add<ui::TextBox>("StuGrade");
  ui::Label& lblEthnic = Add<ui::Label>("lblEthnic");
  ui::TextBox& StuEthnic = Add<ui::TextBox>("StuEthnic");
  ui::Label& lblFlags = Add<ui::Label>("lblFlags");
  ui::TextBox& StuFlags = Add<ui::TextBox>("StuFlags");
  ui::Label& lblStuNum = Add<ui::Label>("lblStuNum");
  ui::TextBox& textStuNum = Add<ui::TextBox>("textStuNum");
  ui::Label& lblDate = Add<ui::Label>("lblDate");
  ui::TextBox& textDate = Add<ui::TextBox>("textDate");
  ui::Label& lblRequired = Add<ui::Label>("lblRequired");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ListBox& ListFlags = Frame1.Add<ui::ListBox>("ListFlags");
  ui::Label& lblHint = Add<ui::Label>("lblHint");
  ui::CheckBox& chkHelp = Add<ui::CheckBox>("chkHelp");
  ui::Label& help = Add<ui::Label>("help");
  ui::Label& warning = Add<ui::Label>("warning");
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Cancel"
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Add"

  StudentBoxes Boxes() const;

 private:
  void Place();
  void Wire();
  void LoadBoxes();
  void AddClicked();
  StudentBoxRows Rows();

  ProgramState& s_;
};

void ShowAddStudent(ProgramState& s);

}  // namespace kvt
