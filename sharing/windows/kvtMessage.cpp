/*
 * Holds the instant message window: what arrives and what is sent are both appended to one text
 * box. ShowInstantMessage opens or reuses the window, sets the addressee and adds the received
 * text; Send reads that addressee back from the label.
 */
#include "sharing/windows/kvtMessage.h"

#include "core/services/PortCalls.h"
#include "platform/ui/CommonControls.h"
#include "sharing/messages/SendMessage.h"
#include "state/ProgramState.h"

namespace kvt {

kvtMessage::kvtMessage(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  OnLoad = [this] {
    // Places the window at the upper right, 800 twips from both edges: on a screen 15360 wide,
    // 15360 - 5400 - 800 gives a left of 9160.
    SetTop(800);
    SetLeft(ScreenWidth() - Width() - 800);
  };
  cmdSend.OnClick = [this] { Send(); };
}

void kvtMessage::Design() {
  SetCaption("KVT Instant Messaging");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 800, 5400, 5000);
  const FontSpec font{"MS Sans Serif", 9.75};
  msgIn.SetMultiLine(true);
  msgIn.SetScrollBars(ui::kScrollVertical);
  msgIn.SetLocked(true);
  msgIn.SetFont(font);
  msgIn.Move(120, 120, 5055, 2295);
  Label1.SetCaption("To:");
  Label1.Move(120, 2535, 375, 255);
  WhoTo.Move(540, 2535, 4635, 255);
  MsgOut.SetMultiLine(true);
  MsgOut.SetScrollBars(ui::kScrollVertical);
  MsgOut.SetFont(font);
  MsgOut.Move(120, 2880, 5055, 975);
  cmdSend.SetCaption("Send");
  cmdSend.SetDefault(true);
  cmdSend.Move(4080, 3960, 1095, 375);
}

void kvtMessage::Send() {
  const std::string text = MsgOut.Text();
  // A message that did not go stays in the box to send again.
  if (SendInstantMessage(s_, WhoTo.Caption(), text) != MessageSent::Sent) return;
  msgIn.SetText(msgIn.Text() + MessageLine(s_.core.sharing.NetUserID, text) + "\r\n");
  MsgOut.SetText("");
}

bool ShowInstantMessage(ProgramState& s, const std::string& who, const std::string& received) {
  kvtMessage* window = WindowToOpen<kvtMessage>(s);
  if (!window) return false;
  // A window already on screen is not shown again, only filled.
  if (!window->Loaded() || !window->Visible()) window->Show();
  window->WhoTo.SetCaption(who);
  // Added as it comes, without a line break, so the caller's text must bring its own; Send adds
  // one itself.
  window->msgIn.SetText(window->msgIn.Text() + received);
  return true;
}

}  // namespace kvt
