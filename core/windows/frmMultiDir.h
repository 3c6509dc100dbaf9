#pragma once
// "The Quorin Level System - Directory": one button a data folder of
// MultiDir.txt and Cancel; the window is left only through its buttons.
// The main program traces the list and names the choice on its main
// window; the network administration program only takes the folder.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

struct MultiDirHooks {
  std::function<std::vector<std::string>()> readList;
  // The lines read, before the buttons are laid out.
  std::function<void(const std::vector<std::string>&)> listed = [](const std::vector<std::string>&) {};
  // A button clicked: its caption, and the folder ("" for Cancel, which
  // then ends the program).
  std::function<void(const std::string& caption, const std::string& folder)> chosen =
      [](const std::string&, const std::string&) {};
};

class frmMultiDir : public ui::Form {
 public:
  static constexpr const char* kName = "frmMultiDir";

  frmMultiDir(ui::Host& host, MultiDirHooks hooks);
  // The main program's: MultiDir.txt of the program folder, else of the
  // current folder; traced; the choice is DataPath and the main window's
  // MultiTitle.
  frmMultiDir(ui::Host& host, ProgramState& s);

  ui::ControlArray<ui::CommandButton>& LaunchDir = AddArray<ui::CommandButton>("LaunchDir");
  ui::ControlArray<ui::TextBox>& Target = AddArray<ui::TextBox>("Target");

  // The folder chosen, "" until a folder button is clicked.
  const std::string& Chosen() const { return chosen_; }

 private:
  void FillFromList();
  void Clicked(int index);
  MultiDirHooks hooks_;
  std::string chosen_;
};

// The window shown modal, from a fresh load; the folder chosen. Cancel, or
// a window left without a choice, ends the program.
std::string ChooseFolderIn(frmMultiDir& window);

}  // namespace kvt
