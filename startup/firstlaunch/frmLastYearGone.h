#pragma once
// "Upgrading Data for 20": a pending installation that finds no kvt.dat in
// this year's or last year's folder. An installation package is unpacked
// before it shows; without one the user picks where last year's data
// comes from.
// The work lives in UpgradeSteps.h.

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmLastYearGone : public ui::Form {
 public:
  static constexpr const char* kName = "frmLastYearGone";

  frmLastYearGone(ui::Host& host, ProgramState& s);

  ui::Label& Label1 = Add<ui::Label>("Label1");
  ui::Label& Label2 = Add<ui::Label>("Label2");
  ui::PictureBox& Picture1 = Add<ui::PictureBox>("Picture1");
  ui::Frame& Frame1 = Add<ui::Frame>("Frame1");
  ui::OptionButton& optFloppy = Frame1.Add<ui::OptionButton>("optFloppy");
  ui::OptionButton& optUseSharing = Frame1.Add<ui::OptionButton>("optUseSharing");
  ui::OptionButton& OptProceed = Frame1.Add<ui::OptionButton>("OptProceed");
  ui::OptionButton& OptCancel = Frame1.Add<ui::OptionButton>("OptCancel");
  ui::ControlArray<ui::Shape>& Shape1 = AddArray<ui::Shape>("Shape1");
  ui::Label& VersionYear = Add<ui::Label>("VersionYear");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");
  ui::CommandButton& cmdOK = Add<ui::CommandButton>("cmdOK");

 private:
  void OK();
  ProgramState& s_;
};

// An installation package unpacked, else the upgrade window shown modal.
// True when a package was there (the window was not shown).
bool ShowLastYearGone(ProgramState& s);

}  // namespace kvt
