#pragma once
// "Problem Report": before the program sends a report of itself, the user
// sees its title and the whole text that would leave, and sends it or not.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmSendReport : public ui::Form {
 public:
  static constexpr const char* kName = "frmSendReport";

  explicit frmSendReport(ui::Host& host);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& lblTitle = Add<ui::Label>("lblTitle");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::TextBox& txtReport = Add<ui::TextBox>("txtReport");
  ui::CommandButton& cmdSend = Add<ui::CommandButton>("cmdSend");
  ui::CommandButton& cmdDontSend = Add<ui::CommandButton>("cmdDontSend");

  void Prepare(const std::string& recipient, const std::string& title, const std::string& reportText);
  bool Sent() const { return sent_; }

 private:
  bool sent_ = false;
};

// Shown modal; true only when the user pressed Send. Without a screen
// nothing leaves: false.
bool AskToSendReport(ProgramState& s, const std::string& title, const std::string& reportText);

}  // namespace kvt
