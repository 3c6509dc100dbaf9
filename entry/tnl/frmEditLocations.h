#pragma once
// "Edit Location Settings": the list of locations the entry window offers.
// Opened alone from the entry window, or as step 3 after the time window.

#include <string>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmEditLocations : public ui::Form {
 public:
  static constexpr const char* kName = "frmEditLocations";

  frmEditLocations(ui::Host& host, ProgramState& s);

  ui::Frame& fraHelp = Add<ui::Frame>("fraHelp");  // "Help:"
  ui::Label& lblHelpFixed = fraHelp.Add<ui::Label>("lblHelpFixed");
  ui::Label& lblHelp = fraHelp.Add<ui::Label>("lblHelp");
  ui::Frame& fraLocations = Add<ui::Frame>("fraLocations");  // "Location Settings:"
  ui::ListBox& List1 = fraLocations.Add<ui::ListBox>("List1");
  ui::CommandButton& cmdAddLocation = fraLocations.Add<ui::CommandButton>("cmdAddLocation");
  ui::CommandButton& cmdRemoveLocation = fraLocations.Add<ui::CommandButton>("cmdRemoveLocation");
  ui::CommandButton& cmdEditTimeTable = fraLocations.Add<ui::CommandButton>("cmdEditTimeTable");  // "Back"
  ui::CommandButton& cmdPopulate = fraLocations.Add<ui::CommandButton>("cmdPopulate");            // "Finish"

  // Step 3 of the time window's set-up: "Back" shown, the frame captioned so.
  void ShowAsStep3();

 private:
  void WireHelp();
  void Loading();
  void AddLocation();
  void Finish();
  void BackToTimes();
  ProgramState& s_;
};

// Opens the location window afresh, modeless; step3 after the time window.
void ShowEditLocations(ProgramState& s, bool step3 = false);

// Makes both windows known to the window registry.
void ConnectTimeAndLocationWindows(ProgramState& s);

}  // namespace kvt

namespace kvt {
// The window opening takes the place of the other one when that is
// visible (and hides it); otherwise it centres itself.
void TakeTnlWindowPlace(ui::Form& opening, ui::Form* other);
// The entry window when it is loaded.
class frmInfractions;
frmInfractions* LoadedEntryWindow(ProgramState& s);
}  // namespace kvt
