#pragma once
// A notice with the icon and title the user sees, through the window
// layer's seam.

#include <string>

#include "platform/ui/Dialogs.h"

namespace kvt {

struct ProgramState;

// Uses showNotice; without it the text alone goes to showMessage, and
// without either nothing is shown.
void ShowNotice(ProgramState& s, const std::string& text, ui::MsgIcon icon, const std::string& title);

}  // namespace kvt
