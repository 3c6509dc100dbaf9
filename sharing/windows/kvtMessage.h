#pragma once
// "KVT Instant Messaging": the conversation with one user, modeless. The
// entry window's message check and its list of working users open it
// (showInstantMessage); it only sends (sharing/messages/SendMessage.h).

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class kvtMessage : public ui::Form {
 public:
  static constexpr const char* kName = "kvtMessage";

  kvtMessage(ui::Host& h, ProgramState& s);

  ui::TextBox& msgIn = Add<ui::TextBox>("msgIn");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& WhoTo = Add<ui::Label>("WhoTo");
  ui::TextBox& MsgOut = Add<ui::TextBox>("MsgOut");
  ui::CommandButton& cmdSend = Add<ui::CommandButton>("cmdSend");

 private:
  void Design();
  void Send();

  ProgramState& s_;
};

// showInstantMessage: the window shown (made when needed), addressed to
// who, with received appended to the conversation. False without a screen.
bool ShowInstantMessage(ProgramState& s, const std::string& who, const std::string& received);

}  // namespace kvt
