#pragma once
// "KVT verification of Data Files": the ten data files, ticked while
// missing, and their reload from removable media (DataFileCheck.h).
// Cancel acts on the mouse's release only and ends the program; Shift or
// Alt held restores what the weekday back-up sets hold first.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmTestDir : public ui::Form {
 public:
  static constexpr const char* kName = "frmTestDir";

  frmTestDir(ui::Host& host, ProgramState& s);

  ui::Label& WorkingDirectory = Add<ui::Label>("WorkingDirectory");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Reload checked files from a:drive"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Reload ALL files from a:drive"
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");  // "Cancel"
  ui::Label& ExtensionRoom = Add<ui::Label>("lblExtensionRoom");     // how full extend.dat is

  ui::CheckBox& Box(const char* control) { return *FindAs<ui::CheckBox>(control); }
  // testFiles: a box cleared and marked " [ok]" for each file present,
  // and how full extend.dat is.
  void TestFiles();

 private:
  void Reload(bool onlyTicked);
  ProgramState& s_;
};

// The start-up's and the record layer's calls: testFiles on the loaded
// window, and the window shown modal.
void TestFiles(ProgramState& s);
void ShowTestDir(ProgramState& s);

}  // namespace kvt
