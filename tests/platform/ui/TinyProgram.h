#pragma once
// A tiny program for the scenario runner's end-to-end tests: one window
// in the style of the program's windows, and a modal child.

#include <filesystem>

#include "platform/headless/ProgramContext.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Ui.h"

namespace kvt::ui::test {

class frmChild : public Form {
 public:
  explicit frmChild(Host& h);
  TextBox& Text1 = Add<TextBox>("Text1");
  CommandButton& cmdOK = Add<CommandButton>("cmdOK");
  CommandButton& cmdCancel = Add<CommandButton>("cmdCancel");
  bool accepted = false;
};

class frmTiny : public Form {
 public:
  frmTiny(Host& h, Forms& forms, Shell& shell, std::filesystem::path dataFolder);
  Label& Label1 = Add<Label>("Label1");
  Label& Label2 = Add<Label>("Label2");
  TextBox& Text1 = Add<TextBox>("Text1");
  CheckBox& Check1 = Add<CheckBox>("Check1");
  Frame& Frame1 = Add<Frame>("Frame1");
  ControlArray<OptionButton>& Option = Frame1.AddArray<OptionButton>("Option");
  ListBox& List1 = Add<ListBox>("List1");
  CommandButton& cmdAsk = Add<CommandButton>("cmdAsk");
  CommandButton& cmdName = Add<CommandButton>("cmdName");
  CommandButton& cmdChild = Add<CommandButton>("cmdChild");
  CommandButton& cmdPrint = Add<CommandButton>("cmdPrint");
  CommandButton& cmdSave = Add<CommandButton>("cmdSave");
  CommandButton& cmdUtilities = Add<CommandButton>("cmdUtilities");
  CommandButton& cmdQuit = Add<CommandButton>("cmdQuit");
  CommandButton& cmdBroken = Add<CommandButton>("cmdBroken");
  Timer& Timer1 = Add<Timer>("Timer1");

 private:
  Forms& forms_;
  Shell& shell_;
  std::filesystem::path dataFolder_;
  int ticks_ = 0;
};

// The entry: registers both windows and shows frmTiny.
void RunTiny(headless::ProgramContext& ctx);

}  // namespace kvt::ui::test
