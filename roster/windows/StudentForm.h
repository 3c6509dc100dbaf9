#pragma once
// What the add-student window and the biographical editor share on
// screen: the flag list read through the groups port, the yellow help and
// warning labels in one place, and a refusal shown with a beep.

#include <string>
#include <vector>

#include "platform/ui/Ui.h"
#include "roster/RosterHelp.h"
#include "roster/StudentBoxes.h"

namespace kvt {

struct ProgramState;

inline constexpr Color kHelpYellow = 0xFFFF80;

// The flag lines sorted as the window's sorted list shows them; a file
// that cannot be read is told and the list stays empty.
std::vector<std::string> SortedFlagLines(ProgramState& s, const std::string& title);

// The help and warning labels: yellow, hidden, one place.
void PlaceHelpLabels(ui::Label& help, ui::Label& warning, int left, int top, int width, int height);

// A refusal: the warning label shows it with a beep, the box gets the focus.
void ShowRefusal(ui::Host& host, ui::Label& warning, ui::Control& box, const std::string& message);

// Mouse moves over each control put its help text into help.
void WireHelpTexts(ProgramState& s, RosterWindow window, ui::Label& help, const std::vector<ui::Control*>& controls);

// A double click on a flag line toggles its letter in the flag box.
void ToggleFlagFromList(ui::ListBox& list, ui::TextBox& flags);

}  // namespace kvt
