#pragma once
// The main window's items the sharing start sets, reached by the window's
// name (kMainWindowName): sharing never includes the start-up. Without a
// main window (tests of logic, a start before the screen) each is nothing.

#include <string>

namespace kvt {

struct ProgramState;

std::string MainCaption(ProgramState& s);
void SetMainCaption(ProgramState& s, const std::string& caption);
// The running version date: the 8 characters after ": " in the caption;
// the build's own date while no main window stands.
std::string RunningVersionDate(ProgramState& s);
// The caption from the word "Publisher" on replaced by replacement, where
// it holds that word.
void ReplacePublisherInCaption(ProgramState& s, const std::string& replacement);
void SetVersionIdent(ProgramState& s, const std::string& text, bool red);
// The notice label Label3: "This is a subscribe only workstation. ...".
void ShowSubscriberNotice(ProgramState& s);
// Clear Slips, Minor Infractions and Infractions.
void DisableEntryButtons(ProgramState& s);

// The ten buttons a Full Networking role sets, by their captions' order.
enum class RoleButton {
  Infractions,
  MinorInfractions,
  SlipMaker,
  ContactHomeRequests,
  AddStudent,
  DataAnalysis,
  ClearSlips,
  DetentionSlips,
  AttendanceLists,
  ThirtyDayReports,
};
void SetRoleButton(ProgramState& s, RoleButton button, bool enabled);

}  // namespace kvt
