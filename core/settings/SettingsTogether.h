#pragma once
// Settings files of the data folder that must change as one (the stage
// table in site.dat and its mask lines in kvt.dat): each new file written
// whole under a work name, then the journal settings.redo, then each moved
// into place. The settings readers finish a journal they find before they
// read, so no run ever reads one file new and the other old.

#include <string>
#include <utility>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kSettingsJournal = "settings.redo";

// (file name, whole new bytes) in the data folder. FileError on failure:
// a journal already written is finished by the next read of the settings.
void ReplaceSettingsTogether(ProgramState& s, const std::vector<std::pair<std::string, std::string>>& files);
// Called by KVTdata and SITEdata before they read.
void FinishSettingsTogether(ProgramState& s);

}  // namespace kvt
