#pragma once
// "KVT - Contact Home Requests": prints the contact-home list and empties
// it, or empties it without printing. The main window shows it with the
// number of waiting requests; the print run presses "Print" on it loaded,
// not shown.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmContactHome : public ui::Form {
 public:
  static constexpr const char* kName = "frmContactHome";

  frmContactHome(ui::Host& host, ProgramState& s);

  ui::Label& countText = Add<ui::Label>("countText");  // the main window's count line
  ui::CommandButton& cmdPrintContacts = Add<ui::CommandButton>("cmdPrintContacts");
  ui::CommandButton& cmdClear = Add<ui::CommandButton>("cmdClear");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");

 private:
  void PrintPressed();
  ProgramState& s_;
};

// Shown modeless with the count line; Print and Clear only while there
// are requests.
void ShowContactHome(ProgramState& s, const std::string& countLine, bool hasRequests);
// Print pressed on the window loaded without being shown.
void PressContactHomePrint(ProgramState& s);
void ConnectContactHome(ProgramState& s);

}  // namespace kvt
