#pragma once
// Small file steps that start-up and shut-down share.

#include <string>

namespace kvt {

struct ProgramState;

// Kills the file when it is there (FileError when it cannot).
void KillIfThere(ProgramState& s, const std::string& path);

// Makes folder current, changing drive first when it names one.
void ChangeInto(ProgramState& s, const std::string& folder);

}  // namespace kvt
