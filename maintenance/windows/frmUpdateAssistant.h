#pragma once
// "KVT Update Assistant", for a program outside the install folder: the
// program folder is on the clipboard, and the instructions say to unpack
// the update there rather than where the package proposes. It answers
// through q: "go" for Continue, empty otherwise.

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

 private:
  void Leave(const std::string& answer);
  ProgramState& s_;
};

}  // namespace kvt
