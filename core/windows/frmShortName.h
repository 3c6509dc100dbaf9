#pragma once
// "Tell me more about": only one word was typed; the user lists the
// students whose name holds it, searches it as a family name, types the
// name again, or looks at the listed students' photos.

#include <string>

#include "core/lookup/LookupWindows.h"
#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmShortName : public ui::Form {
 public:
  static constexpr const char* kName = "frmShortName";
  // The window's height with its buttons only, and with the list of names.
  static constexpr int kAskingHeight = 1230, kListingHeight = 4200;

  frmShortName(ui::Host& host, ProgramState& s);

  ui::CommandButton& cmdFirstName = Add<ui::CommandButton>("cmdFirstName");
  ui::CommandButton& cmdOK = Add<ui::CommandButton>("cmdOK");
  ui::CommandButton& cmdLastName = Add<ui::CommandButton>("cmdLastName");
  ui::CommandButton& cmdReEnter = Add<ui::CommandButton>("cmdReEnter");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& cmdPhotos = Add<ui::CommandButton>("cmdPhotos");
  ui::ListBox& lstFirstNames = Add<ui::ListBox>("lstFirstNames");
  ui::ProgressBar& progressBar1 = Add<ui::ProgressBar>("progressBar1");

  // Asks about this word (the window's caption names it); the result is
  // nothing chosen until a button says otherwise.
  void AskAbout(const std::string& word);
  ShortNameResult Result() const { return choice_.result; }
  const ShortNameChoice& Choice() const { return choice_; }

 private:
  void StartAsking();
  void ListFirstNames();
  void SearchLastName();
  void TakeLine(const std::string& line);
  void ReEnter();
  void ShowPhotos();
  ProgramState& s_;
  std::string word_;
  ShortNameChoice choice_;
};

}  // namespace kvt
