#pragma once
// The first start of a new program version: a note in Log.dat and the
// caption kept as line 3 of date.dat; and one copy of the program per
// school year and version in the program folder.

#include <string>

namespace kvt {

struct ProgramState;

// Whether caption differs from the one recorded at the last version change
// up to the end of its version date (9 characters past its first ":").
bool IsNewVersionCaption(const std::string& caption, const std::string& recorded);

// VersionStamp: notes a new version once and rewrites date.dat with today
// twice and the caption.
void VersionStamp(ProgramState& s, const std::string& caption);

// KVTDIR + "." + version date + ".exe" in the program folder, copied once
// from the main program's file there; last year's copies removed. An
// install of KVT or KVTKeyward cut short is finished first.
void KeepProgramCopy(ProgramState& s);

}  // namespace kvt
