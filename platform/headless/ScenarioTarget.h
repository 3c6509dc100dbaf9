#pragma once
// Names of windows, controls and properties in scenario steps:
// "frmMain" (the window), "frmMain.Command6", "frmMain.Label3(4)" (an array
// element), and for expect a property after them: "frmMain.Caption",
// "frmMain.List1.List(3)", "frmHist.Grid1.Cell(1,2)". Names compare without
// regard to case. Errors are ScriptMismatch.

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Forms.h"
#include "platform/ui/ListControl.h"

namespace kvt::headless {

// The parts between dots (dots inside parentheses do not count).
std::vector<std::string> SplitTarget(const std::string& target);
ui::Form& FormOf(ui::Forms& forms, const std::string& target);
ui::Control& ControlOf(ui::Forms& forms, const std::string& target);
// The property's text; a window never made reads as not loaded/visible.
std::string PropertyOf(ui::Forms& forms, const std::string& target);
// An item by its text or its number ("#3").
int ItemIndex(const ui::ListControl& list, const std::string& item);
// "row,col".
std::pair<int, int> CellOf(const std::string& text);

}  // namespace kvt::headless
