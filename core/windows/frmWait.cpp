#include "core/windows/frmWait.h"

namespace kvt {

frmWait::frmWait(ui::Host& host) : ui::Form(host, kName) {
  SetCaption("Please wait while computer performs these tasks:");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, 7110, 1800);
  // Callers print below the bars (their lines start with a line end).
  ProgressBar2.Move(120, 120, 6780, 255);
  ProgressBar2.SetVisible(false);
  ProgressBar1.Move(120, 435, 6780, 255);

  OnLoad = [this] { CentreOnScreen(); };
}

}  // namespace kvt
