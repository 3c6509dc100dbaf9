/*
 * Edits a mask of stages 1 to 7 as check boxes and hands the result back to the caller; nothing is
 * stored here. AskMask puts the given mask in mask_ and empties set_, ShowMask turns mask_ into
 * checks, and Set Mask turns the checks into set_. Reset Mask just shows mask_ again.
 */
#include "roster/windows/frmAutoReports.h"

#include "roster/ConsequenceMask.h"
#include "state/ProgramState.h"

namespace kvt {

frmAutoReports::frmAutoReports(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Place();
  OnLoad = [this] { ShowMask(); };
  OnActivate = [this] { cmdCancel.SetFocus(); };
  Check.Handle(&ui::CheckBox::OnClick, [this](int) { Command1.SetVisible(true); });
  Command1.OnClick = [this] { ShowMask(); };
  Command2.OnClick = [this] {
    std::array<bool, 8> checked{};
    // Slot 0 stays false, as stages count from 1. A hidden stage counts as unchecked, so a stage
    // without a title drops out of the mask even if it was in the one given.
    for (int stage = 1; stage <= 7; ++stage)
      checked[static_cast<std::size_t>(stage)] = Check(stage).Visible() && Check(stage).Value() == ui::kChecked;
    set_ = MaskOfStages(checked);
    Unload();
  };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmAutoReports::Place() {
  Move(0, 0, 6840, 4980);
  Frame1.SetCaption("Help: ");
  Frame1.Move(3000, 120, 3600, 3720);
  Label1.Move(120, 300, 3360, 3300);
  Label1.SetWordWrap(true);
  Label1.SetCaption(MaskHelpText());
  for (int stage = 1; stage <= 7; ++stage) {
    ui::CheckBox& box = Check.Add(stage);
    // Stage 1 stands at 240 and stage 7 at 240 + 6 * 480 = 3120.
    box.Move(240, 240 + (stage - 1) * 480, 2640, 375);
  }
  Command1.SetCaption("Reset Mask");
  Command1.Move(240, 3900, 1335, 435);
  Command1.SetVisible(false);
  Command2.SetCaption("Set Mask");
  Command2.Move(3000, 3900, 1695, 435);
  cmdCancel.SetCaption("Cancel ");
  cmdCancel.Move(4905, 3900, 1695, 435);
  cmdCancel.SetCancel(true);
}

void frmAutoReports::ShowMask() {
  for (int stage = 1; stage <= 7; ++stage) {
    const std::string& title = s_.core.site.ConsequenceTable[static_cast<std::size_t>(stage)][0];
    ui::CheckBox& box = Check(stage);
    box.SetCaption(title);
    box.SetValue(StageInMask(mask_, stage) ? ui::kChecked : ui::kUnchecked);
    box.SetVisible(!title.empty());
  }
  // Comes last, so the reset button ends hidden even if SetValue runs the click handler.
  Command1.SetVisible(false);
}

std::optional<std::uint8_t> frmAutoReports::AskMask(std::uint8_t mask, const std::string& studentName,
                                                    const ui::Form& editor) {
  mask_ = mask;
  // Only Set Mask fills set_, so without this a Cancel would return the answer of an earlier call.
  set_.reset();
  if (!Loaded()) Load();
  // A form that is already loaded does not run OnLoad again, so the new mask is shown here.
  ShowMask();
  SetCaption("Consequence Mask for " + studentName);
  Move(editor.Left() + 270, editor.Top() + 435);
  ShowModal();
  return set_;
}

}  // namespace kvt
