#pragma once
// The help pane both time-and-location windows keep on their left: a fixed
// hint and the text of whatever the pointer is over.

#include "platform/ui/Ui.h"

namespace kvt {

inline void LayOutTnlHelpPane(ui::Frame& pane, ui::Label& hint, ui::Label& help) {
  pane.SetCaption("Help:");
  pane.Move(120, 120, 3000, 4860);
  hint.Move(120, 300, 2760, 720);
  hint.SetWordWrap(true);
  hint.SetCaption("Move your mouse pointer over any object on the right for help.");
  help.Move(120, 1140, 2760, 3600);
  help.SetWordWrap(true);
}

}  // namespace kvt
