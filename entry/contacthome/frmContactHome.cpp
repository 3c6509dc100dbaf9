/*
 * Builds the small contact-home window and ties its buttons to the print and clear routines.
 * ConnectContactHome must run first: it registers how the window is made and fills the two ports
 * through which other code shows it or starts a print. The window keeps no list of its own; its
 * count line and enabled buttons are set on each showing.
 */
#include "entry/contacthome/frmContactHome.h"

#include <memory>

#include "core/services/PortCalls.h"
#include "entry/contacthome/ContactHomePrint.h"
#include "state/ProgramState.h"

namespace kvt {

frmContactHome::frmContactHome(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("KVT - Contact Home Requests");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, 4305, 1305);
  countText.Move(120, 60, 3960, 300);
  cmdPrintContacts.Move(120, 420, 1260, 375);
  cmdPrintContacts.SetCaption("Print");
  cmdPrintContacts.SetDefault(true);
  cmdClear.Move(1500, 420, 1260, 375);
  cmdClear.SetCaption("Clear");
  cmdCancel.Move(2880, 420, 1260, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);

  cmdPrintContacts.OnClick = [this] { PrintPressed(); };
  cmdClear.OnClick = [this] {
    // The answer is not used: the window closes even when the user declines to clear.
    ConfirmClearContactHome(s_);
    Unload();
  };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmContactHome::PrintPressed() {
  // The warning's way out and a failed printer keep the window for another go.
  const ContactHomePrintEnd end = PrintContactHome(s_);
  // An empty run, NothingPrinted, closes the window just as a successful one does.
  if (end != ContactHomePrintEnd::Stopped && end != ContactHomePrintEnd::NotPrinted) Unload();
}

void ShowContactHome(ProgramState& s, const std::string& countLine, bool hasRequests) {
  auto* found = WindowToOpen<frmContactHome>(s);
  if (!found) return;
  frmContactHome& w = *found;
  w.Load();
  w.CentreOnScreen();
  w.countText.SetCaption(countLine);
  w.cmdPrintContacts.SetEnabled(hasRequests);
  w.cmdClear.SetEnabled(hasRequests);
  w.Show();
}

void PressContactHomePrint(ProgramState& s) {
  // Without a screen the list prints as the button would print it.
  auto* w = WindowIfShown<frmContactHome>(s);
  if (!w) {
    PrintContactHome(s);
    return;
  }
  w->Load();
  // The click may unload the window, so w must not be used after this.
  w->cmdPrintContacts.RaiseClick();
}

void ConnectContactHome(ProgramState& s) {
  // The factory holds s by reference and reads s.host only when a window is made, so s must
  // outlive the registration.
  if (s.forms) s.forms->Register<frmContactHome>([&s] { return std::make_unique<frmContactHome>(*s.host, s); });
  s.ports.entry.showContactHome = ShowContactHome;
  s.ports.entry.printContactHome = PressContactHomePrint;
}

}  // namespace kvt
