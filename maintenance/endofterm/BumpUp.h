#pragma once
// "Bump Up Grade Levels": this year's data folder from last year's, every
// student one grade up, the data-folder pointer moved to it; the program
// ends for the user to start it in the new year.

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

// Each student left behind by name, as the utilities window shows it.
using LeftBehindShown = std::function<void(const std::string& name)>;

// Returns where the user stopped or a step failed (told to the user);
// ends the program once the new year's folder is in place.
void BumpUpGradeLevels(ProgramState& s, const LeftBehindShown& shown = {});

}  // namespace kvt
