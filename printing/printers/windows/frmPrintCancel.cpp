#include "printing/printers/windows/frmPrintCancel.h"

#include "platform/ui/Keys.h"
#include "state/ProgramState.h"

namespace kvt {

frmPrintCancel::frmPrintCancel(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  OnLoad = [this] {
    cancelAsked_ = false;
    CentreOnScreen();
  };
  // A beep says the key was heard; the run stops at its next record.
  Command1.OnClick = [this] {
    s_.host->Beep();
    cancelAsked_ = true;
  };
  // The button stays hidden, so Escape reaches it through the window.
  SetKeyPreview(true);
  OnKeyDown = [this](int& keyCode, int) {
    if (keyCode != ui::key::Escape) return;
    keyCode = 0;
    Command1.Press();
  };
}

void frmPrintCancel::Design() {
  SetCaption("Printing Report for");
  SetBorderStyle(ui::kBorderFixedDialog);
  Move(0, 0, 5100, 1440);
  progressBar1.Move(240, 240, 4500, 375);
  progressBar1.SetVisible(false);
  Command1.SetCaption("Cancel Printing");
  Command1.SetCancel(true);
  Command1.Move(1680, 720, 1695, 375);
  Command1.SetVisible(false);
}

}  // namespace kvt
