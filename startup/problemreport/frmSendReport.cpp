/*
 * Shows the user a report before it leaves and turns the answer into a bool. AskToSendReport loads
 * the window afresh, fills it through Prepare, shows it modal and reads Sent(). The buttons only
 * set sent_ and hide the window, so the answer can still be read before the last Unload.
 */
#include "startup/problemreport/frmSendReport.h"

#include "core/services/PortCalls.h"
#include "state/ProgramState.h"

namespace kvt {

frmSendReport::frmSendReport(ui::Host& host) : Form(host, kName) {
  SetCaption("Problem Report");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 9000, 6600);
  Label1.Move(120, 120, 8640, 300);
  lblTitle.Move(120, 480, 8640, 300);
  lblTitle.SetFontBold(true);
  Label2.Move(120, 840, 8640, 300);
  Label2.SetCaption("Student names, IDs and phone numbers are taken out of the logs it holds.");
  txtReport.Move(120, 1260, 8640, 4080);
  txtReport.SetMultiLine(true);
  txtReport.SetLocked(true);
  txtReport.SetScrollBars(ui::kScrollBoth);
  // The logs line up in print zones.
  txtReport.SetFontName("Courier New");
  cmdSend.Move(5520, 5520, 1560, 420);
  cmdSend.SetCaption("&Send");
  cmdDontSend.Move(7200, 5520, 1560, 420);
  cmdDontSend.SetCaption("&Don't Send");
  // Both the cancel and the default button, so a key press that answers the window without a
  // choice leans towards not sending.
  cmdDontSend.SetCancel(true);
  cmdDontSend.SetDefault(true);

  cmdSend.OnClick = [this] {
    sent_ = true;
    Hide();
  };
  cmdDontSend.OnClick = [this] {
    sent_ = false;
    Hide();
  };
}

void frmSendReport::Prepare(const std::string& recipient, const std::string& title, const std::string& reportText) {
  // Cleared for each report: a window closed without either button counts as not sent, and an
  // earlier Send cannot carry over.
  sent_ = false;
  Label1.SetCaption("KVT would like to send this problem report to " + recipient + ":");
  lblTitle.SetCaption(title);
  txtReport.SetText(reportText);
}

bool AskToSendReport(ProgramState& s, const std::string& title, const std::string& reportText) {
  auto* window = WindowMadeOnUse<frmSendReport>(s);
  if (!window) return false;
  window->Unload();
  window->Load();
  window->Prepare(s.install.supportContact + " (" + s.install.supportAddress + ")", title, reportText);
  window->ShowModal();
  const bool sent = window->Sent();
  window->Unload();
  return sent;
}

}  // namespace kvt
