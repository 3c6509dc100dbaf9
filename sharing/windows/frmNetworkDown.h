#pragma once
// "There is no Network Control File": a Full Networking station that cannot
// reach its user table may start on its own copy of the data, marked as
// not shared for the rest of the run. Modal; only "Launch anyway" returns.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmNetworkDown : public ui::Form {
 public:
  static constexpr const char* kName = "frmNetworkDown";

  frmNetworkDown(ui::Host& h, ProgramState& s);

  ui::PictureBox& Picture1 = Add<ui::PictureBox>("Picture1");
  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::CommandButton& cmdLaunchAnyWay = Add<ui::CommandButton>("cmdLaunchAnyWay");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& cmdHelp = Add<ui::CommandButton>("cmdHelp");

 private:
  void Design();
  void LaunchAnyway();
  [[noreturn]] void Help();

  ProgramState& s_;
};

// The station's status after "Launch anyway"; the close-down skips every
// sharing step for it.
inline constexpr const char* kNetworkDownStatus = "Network Down";

// The window shown modal with the caller's caption. Returns after "Launch
// anyway"; Cancel and Help end the program, and so does a start without a
// screen to ask on.
void ShowNetworkDown(ProgramState& s);

}  // namespace kvt
