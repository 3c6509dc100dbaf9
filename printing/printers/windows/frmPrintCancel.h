#pragma once
// "Printing Report for": the progress of a long print run, shown modeless
// and driven by the run (printing/printers/PrintProgress.h). Its hidden
// "Cancel Printing" takes Escape.

#include "platform/ui/CommonControls.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmPrintCancel : public ui::Form {
 public:
  static constexpr const char* kName = "frmPrintCancel";

  frmPrintCancel(ui::Host& h, ProgramState& s);

  ui::ProgressBar& progressBar1 = Add<ui::ProgressBar>("progressBar1");
  ui::CommandButton& Command1 = Add<ui::CommandButton>("Command1");  // "Cancel Printing"

  // Escape was pressed since the window loaded.
  bool CancelAsked() const { return cancelAsked_; }

 private:
  void Design();

  ProgramState& s_;
  bool cancelAsked_ = false;
};

}  // namespace kvt
