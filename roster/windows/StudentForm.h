#pragma once
// What the add-student window and the biographical editor share on
// screen: the flag list read through the groups port, the yellow help and
// warning labels in one place, and a refusal shown with a beep.

#include <array>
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

// The nine boxes of a student window in StudentBox order, with their labels.
struct StudentBoxRow {
  ui::Label* label;
  ui::TextBox* box;
  const char* caption;
};
using StudentBoxRows = std::array<StudentBoxRow, 9>;
// A row a box, 420 twips apart from y 240, each label right-aligned left of its box.
void PlaceStudentRows(const StudentBoxRows& rows, int labelWidth, int boxLeft, int boxWidth);
StudentBoxes ReadStudentBoxes(const StudentBoxRows& rows);
ui::Control& StudentBoxControl(const StudentBoxRows& rows, StudentBox box);

// "Help" checked shows help; unchecked hides help and warning.
void WireHelpCheck(ui::CheckBox& chkHelp, ui::Label& help, ui::Label& warning);

// The help and warning labels: yellow, hidden, one place.
void PlaceHelpLabels(ui::Label& help, ui::Label& warning, int left, int top, int width, int height);

// A refusal: the warning label shows it with a beep, the box gets the focus.
void ShowRefusal(ui::Host& host, ui::Label& warning, ui::Control& box, const std::string& message);

// Mouse moves over each control put its help text into help.
void WireHelpTexts(ProgramState& s, RosterWindow window, ui::Label& help, const std::vector<ui::Control*>& controls);

// A double click on a flag line toggles its letter in the flag box.
void ToggleFlagFromList(ui::ListBox& list, ui::TextBox& flags);

}  // namespace kvt
