/*
 * Builds a small fixed notice and wires its ways out. The OK button and the timer both go through
 * Unload, so the closing beep sounds whichever comes first.
 */
#include "core/windows/frmQuicky.h"

#include <utility>

#include "platform/ui/Colors.h"

namespace kvt {

frmQuicky::frmQuicky(ui::Host& host, ui::Picture picture) : ui::Form(host, kName) {
  SetCaption("Please Note");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetBackColor(ui::kSysWindowBackground);
  Move(0, 0, 5400, 2310);
  Image1.Move(240, 300, 480, 480);
  Image1.SetPicture(std::move(picture));
  Label1.Move(960, 240, 4200, 1095);
  Label1.SetFont(FontSpec{"MS Sans Serif", 12});
  Label1.SetBackStyle(0);
  Label1.SetWordWrap(true);
  Command1.SetCaption("OK");
  // As the default button, OK also answers to Enter.
  Command1.SetDefault(true);
  Command1.Move(2100, 1455, 1215, 375);
  // In milliseconds; the handler below closes the window at the first tick.
  Timer1.SetInterval(4000);

  OnLoad = [this] { this->host().Beep(); };
  OnUnload = [this](int&) { this->host().Beep(); };
  Command1.OnClick = [this] { Unload(); };
  Timer1.OnTimer = [this] { Unload(); };
}

}  // namespace kvt
