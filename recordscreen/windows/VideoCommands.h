#pragma once
// The record screen's own commands: field shortcuts, the owed boxes by
// hand, the photo size, the help window and its texts, the Quick Report,
// the 14-day limits and the notes of the history rows.

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;
class frmVideo;

// The button commands of the record screen this subsystem answers; any
// other goes on to the earlier handler of the command seam.
using VideoCommand = std::function<void(ProgramState&, const std::string& button)>;
VideoCommand VideoCommandsBefore(VideoCommand earlier);

// The screen's events (double-clicks, mouse moves and releases, the help
// window) wired on a new screen.
void WireVideoCommands(ProgramState& s, frmVideo& w);

// The biography editor's field for a double-clicked control ("id", "adv",
// ...); empty for a control that names none.
std::string BiographyFieldKey(const std::string& control);

}  // namespace kvt
