#pragma once
// "The Quorin Level System - Directory": one button a data folder of
// MultiDir.txt and Cancel; the window is left only through its buttons.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmMultiDir : public ui::Form {
 public:
  static constexpr const char* kName = "frmMultiDir";

  frmMultiDir(ui::Host& host, ProgramState& s);

  ui::ControlArray<ui::CommandButton>& LaunchDir = AddArray<ui::CommandButton>("LaunchDir");
  ui::ControlArray<ui::TextBox>& Target = AddArray<ui::TextBox>("Target");

  // The folder chosen, "" until a folder button is clicked.
  const std::string& Chosen() const { return chosen_; }

 private:
  void FillFromList();
  void Clicked(int index);
  ProgramState& s_;
  std::string chosen_;
};

}  // namespace kvt
