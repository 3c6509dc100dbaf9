#pragma once
// The help texts of the main window, shown in its help label as the pointer
// moves over a control.

#include <string>

namespace kvt {

// The text for a control by name ("" for none); "frmMain" is the window's
// own surface.
std::string MainHelpText(const std::string& control, const std::string& levelWord, const std::string& makerWebAddress);

}  // namespace kvt
