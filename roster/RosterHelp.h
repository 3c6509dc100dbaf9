#pragma once
// The help label's texts of the two student windows, by control name;
// "" for a control without one.

#include <string>

namespace kvt {

enum class RosterWindow { AddStudent, EditBio };

std::string RosterHelpText(RosterWindow window, const std::string& control, const std::string& gradeCodes);

}  // namespace kvt
