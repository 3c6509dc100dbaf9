#pragma once
// "Set Printer Quality": choose draft, low, medium or high and test them
// on the printer. "Done" sets the chosen quality.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmPrintQuality : public ui::Form {
 public:
  static constexpr const char* kName = "frmPrintQuality";

  frmPrintQuality(ui::Host& h, ProgramState& s);

  ui::OptionButton& Option1 = Add<ui::OptionButton>("Option1");      // "draft"
  ui::OptionButton& Option2 = Add<ui::OptionButton>("Option2");      // "low"
  ui::OptionButton& Option3 = Add<ui::OptionButton>("Option3");      // "medium"
  ui::OptionButton& Option4 = Add<ui::OptionButton>("Option4");      // "high"
  ui::CommandButton& Command2 = Add<ui::CommandButton>("Command2");  // "Test 4 Qualities"
  ui::CommandButton& Command3 = Add<ui::CommandButton>("Command3");  // "Manual Test"
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Done"

  // The option chosen, 0 (draft) to 3 (high).
  int ChosenOption() const;

 private:
  void Design();
  void Done();
  void TestFour();
  void ManualTest();
  // False (the user told) when no printer is installed.
  bool PrinterThere();

  ProgramState& s_;
};

// The window shown modal.
void ShowPrintQuality(ProgramState& s);

}  // namespace kvt
