#pragma once
// The Options #1 page saved: QXalias.dat, the site.dat header and the
// Welcome Back extra line, each written whole.

#include "siteeditor/options1/LevelOptions.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kExtraWelcome = "ExtraWelcome.txt";
inline constexpr const char* kOldExtraWelcome = "OldExtraWelcome.txt";

// The extra line shown: ExtraWelcome.txt while the better-level lists are
// on, OldExtraWelcome.txt while they are off.
std::string ExtraLineShown(ProgramState& s, bool betterList);

// The line into the file of its list state, the other file removed after
// it (so a save cut short leaves the line in one of them, never in none);
// an empty line removes both. FileError on failure.
void SaveExtraLine(ProgramState& s, const std::string& text, bool betterList);

// Refused texts are told and nothing is written; blank and out-of-range
// fields are reset first, with one warning (f shows what was saved).
// False when nothing was saved.
bool SaveOptions1(ProgramState& s, Options1Fields& f);

}  // namespace kvt
