#pragma once
// "KVT Printer Select" (modal): the installed printers, the current one
// selected; "OK" makes the selected one current and keeps it in
// KVTprinter.txt, "Cancel" changes nothing.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmSelectPrinter : public ui::Form {
 public:
  static constexpr const char* kName = "frmSelectPrinter";

  frmSelectPrinter(ui::Host& h, ProgramState& s);

  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");  // "Select a Printer:"
  ui::ListBox& PrinterList = Frame1.Add<ui::ListBox>("PrinterList");
  ui::CommandButton& cmdOK = Add<ui::CommandButton>("cmdOK");          // "OK"
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");  // "Cancel"

 private:
  void Design();
  void Loaded();
  void OkClicked();

  ProgramState& s_;
};

// The window shown modal (the utilities window's "Select Printer").
void ShowSelectPrinter(ProgramState& s);

}  // namespace kvt
