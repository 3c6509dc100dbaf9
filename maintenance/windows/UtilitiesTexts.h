#pragma once
// The help box texts of the utilities window, by the control under the
// pointer.

#include <string>

namespace kvt {

inline constexpr const char* kUtilitiesCaption = "KVT - Utilities";
inline constexpr const char* kUtilitiesRestingHelp = "Move the pointer over a button at the right to view help information.";

// "" for a control without a text of its own. dateShiftOn: the crystal
// ball's text follows the shift; supportPhone goes into Sharing Setup's.
std::string UtilitiesHelpText(const std::string& control, bool dateShiftOn, const std::string& supportPhone);
// The end-of-term panel's buttons; levelWord goes into the fresh start's.
std::string EndOfTermHelpText(const std::string& control, const std::string& levelWord);

}  // namespace kvt
