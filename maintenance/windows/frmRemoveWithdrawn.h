#pragma once
// "Remove Records of Withdrawn Students": the withdrawn students one of
// six rules picks, removed, listed in WithdrawnDeleted.txt, then the
// student file compacted. Opened from the withdrawn flag's member list.

#include <cstdint>

#include "platform/ui/Ui.h"

namespace kvt {

struct ProgramState;

class frmRemoveWithdrawn : public ui::Form {
 public:
  static constexpr const char* kName = "frmRemoveWithdrawn";

  frmRemoveWithdrawn(ui::Host& host, ProgramState& s);

  ui::ControlArray<ui::OptionButton>& optRemoveRule = AddArray<ui::OptionButton>("optRemoveRule");
  ui::CommandButton& cmdRemoveNow = Add<ui::CommandButton>("cmdRemoveNow");
  ui::CommandButton& cmdCancel = Add<ui::CommandButton>("cmdCancel");

 private:
  void WhenLoaded();
  void RemoveNow();

  ProgramState& s_;
  std::uint32_t listed_ = 0;
};

// Modal, beside the member list when it is open.
void ShowRemoveWithdrawn(ProgramState& s);

}  // namespace kvt
