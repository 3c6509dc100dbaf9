#pragma once
// The Date-To-Be-Served option: on while dtbs.dat stands in the data
// folder. Off keeps the reminders as dtbs.old, so that switching it on
// again brings them back; the files are moved, never rewritten.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kDtbsOn = "dtbs.dat";
inline constexpr const char* kDtbsKept = "dtbs.old";
inline constexpr const char* kDtbsOverridesMessage = "This option over rides your special message settings";
inline constexpr const char* kDtbsOffQuestion =
    "If you turn this feature off you will have to reset all your Date-To-Be-Served settings when you turn it back "
    "on. Are you sure you want to do this?";
inline constexpr const char* kDtbsOffTitle = "Deactivating Date-To-Be-Served";

// Seven reminders without a weekday or a prefix.
std::vector<std::string> EmptyServeDateLines();

bool DateToBeServedOn(ProgramState& s);
// The shared copy of the Publisher's reminders, "dtbs." and the year folder.
std::string SharedDtbsName(const ProgramState& s);

// A failed step is told to the user; the result is whether the option is
// on afterwards, as the files say.
bool SwitchDateToBeServedOn(ProgramState& s);
bool SwitchDateToBeServedOff(ProgramState& s);

}  // namespace kvt
