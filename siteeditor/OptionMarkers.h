#pragma once
// The options whose presence alone switches them on: an empty marker file
// in this station's data folder, or in the shared folder for every station
// (the data folder while the station works alone). Every option page that
// acts at the click goes through these, so a marker is made whole (another
// station making it at the same moment is no fault), a missing one to take
// away is no fault either, and a failure is told and leaves the option as
// the file shows it.

#include <string>

namespace kvt {

struct ProgramState;

enum class MarkerPlace { DataFolder, SharedFolder };

// The marker's path: the bare name in the data folder, else SharingPath +
// name.
std::string OptionMarkerPath(const ProgramState& s, const std::string& name, MarkerPlace place);
bool OptionMarkerOn(ProgramState& s, const std::string& name, MarkerPlace place);
// Makes or takes away the marker; the option's state after the step, read
// from the file (what a box should show). A failure is told naming `option`.
bool SwitchOptionMarker(ProgramState& s, const std::string& name, MarkerPlace place, bool on,
                        const std::string& option);

}  // namespace kvt
