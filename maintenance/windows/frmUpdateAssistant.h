#pragma once
// "KVT Update Assistant", for a program outside the install folder: the
// program folder is on the clipboard, and the instructions say to unpack
// the update there rather than where the package proposes. Continued()
// says whether the user pressed Continue.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

// Label3: four paragraphs, two line breaks between them.
std::string AssistantInstructions();

class frmUpdateAssistant : public ui::Form {
 public:
  static constexpr const char* kName = "frmUpdateAssistant";

  frmUpdateAssistant(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::Label& Label3 = Add<ui::Label>("Label3");
  ui::CommandButton& cmdContinue = Add<ui::CommandButton>("cmdContinue");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");

  // Continue was pressed the last time the window was shown.
  bool Continued() const { return continued_; }

 private:
  void Leave(bool continued);
  ProgramState& s_;
  bool continued_ = false;
};

}  // namespace kvt
