#pragma once
// "Mark Consequence Served", modeless beside the record screen: the user
// picks the consequence served and its date, and may give a fresh start
// with it. The work is MarkConsequenceServed (ServedConsequence.h).

#include "data/StudentRecord.h"
#include "data/StudentOnFile.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmMarkConsServed : public ui::Form {
 public:
  static constexpr const char* kName = "frmMarkConsServed";

  frmMarkConsServed(ui::Host& host, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::ListBox& ListCons = Frame1.Add<ui::ListBox>("ListCons");
  ui::Frame& Frame2 = Add<ui::Frame>("Frame2");
  ui::TextBox& TextDate = Frame2.Add<ui::TextBox>("TextDate");
  ui::CheckBox& chkFresh = Add<ui::CheckBox>("chkFresh");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "OK"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Cancel"
  ui::Label& warning = Add<ui::Label>("warning");

  // The student the window opens for, before it loads.
  void OpenFor(const StudentOnFile& student) { opened_ = student; }

 private:
  void Fill();
  void Ok();
  void Warn(const char* text);
  ProgramState& s_;
  StudentOnFile opened_;
};

// The window opened afresh for the student (the record screen's).
void ShowMarkConsServed(ProgramState& s, const StudentOnFile& student);

}  // namespace kvt
