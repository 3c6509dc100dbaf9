/*
 * Offers the rules for removing withdrawn students as option buttons and carries out the selected
 * one. WhenLoaded counts the withdrawn students into listed_, and that same count goes into the
 * rule captions and later into the removal. The window closes on Cancel or once the removal
 * reports success.
 */
#include "maintenance/windows/frmRemoveWithdrawn.h"

#include <optional>

#include "core/services/PortCalls.h"
#include "maintenance/withdrawn/WithdrawnRemoval.h"
#include "state/ProgramState.h"

namespace kvt {

frmRemoveWithdrawn::frmRemoveWithdrawn(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  Move(0, 0, 6000, 3480);
  for (int i = 0; i < kWithdrawnRules; ++i) optRemoveRule.Add(i).Move(240, 240 + i * 360, 5400, 300);
  cmdRemoveNow.SetCaption("Remove Records Now");
  cmdRemoveNow.Move(1080, 2520, 2040, 420);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move(3360, 2520, 1560, 420);
  OnLoad = [this] { WhenLoaded(); };
  cmdRemoveNow.OnClick = [this] { RemoveNow(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmRemoveWithdrawn::WhenLoaded() {
  using Corner = std::optional<WindowCorner>;
  // Without a member list corner the window keeps its place from the constructor; a list at 1000,
  // 600 puts it at 1500, 2600.
  if (const Corner list = RunStepOr(s_, s_.ports.groups.memberListCorner, Corner()))
    Move(list->left + 500, list->top + 2000, Width(), Height());
  SetCaption("Remove Records of Withdrawn " + s_.core.StudentsWord);
  listed_ = CountWithdrawn(s_);
  for (int i = 0; i < kWithdrawnRules; ++i)
    optRemoveRule(i).SetCaption(RuleCaption(static_cast<WithdrawnRule>(i), listed_, s_.core.StudentsWord));
  // Rule 0 starts selected, matching the value RemoveNow falls back on when no button is set.
  optRemoveRule(0).SetValue(true);
}

void frmRemoveWithdrawn::RemoveNow() {
  int chosen = 0;
  for (int i = 0; i < kWithdrawnRules; ++i)
    if (optRemoveRule(i).Value()) chosen = i;
  // A refusal or a failed write leaves the window up for another try.
  if (RemoveWithdrawnByRule(s_, static_cast<WithdrawnRule>(chosen), listed_)) Unload();
}

void ShowRemoveWithdrawn(ProgramState& s) {
  auto* window = WindowToOpen<frmRemoveWithdrawn>(s);
  if (window) window->ShowModal();
}

}  // namespace kvt
