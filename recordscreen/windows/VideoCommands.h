#pragma once
// The record screen's own commands: field shortcuts, the owed boxes by
// hand, the photo size, the help window and its texts, the Quick Report,
// the 14-day limits and the notes of the history rows.

#include <string>

namespace kvt {

struct ProgramState;
class frmVideo;

// The record screen's own buttons: "Quick Report" (the full year's
// report, offering first to end a date shift), "14 day rollover" and
// "Demerit History" (refused while the roll-over window is over 14 days).
void QuickReport(ProgramState& s);
void ShowRolloverCalendarWithin14Days(ProgramState& s);
void ShowDemeritHistoryWithin14Days(ProgramState& s);

// The screen's events (double-clicks, mouse moves and releases, the help
// window) wired on a new screen.
void WireVideoCommands(ProgramState& s, frmVideo& w);

// The biography editor's field for a double-clicked control ("id", "adv",
// ...); empty for a control that names none.
std::string BiographyFieldKey(const std::string& control);

}  // namespace kvt
