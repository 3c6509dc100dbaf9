#pragma once
// KVTKeyward composed on its companion state: its windows registered on
// the state's forms, then the main window shown, whose load is the start.

#include <memory>

#include "keyward/KeywardSession.h"

namespace kvt {

struct CompanionState;

// The session the windows work on; the caller keeps it (after the state)
// until the run ends. The state must have its screen attached.
std::unique_ptr<KeywardSession> PrepareKeyward(CompanionState& s);
void StartKeyward(KeywardSession& session);
// The saves the disk did not confirm (FileSystem::TakeUnconfirmedSaves)
// told in one box; set by PrepareKeyward to run at each action's end, and
// called before the program ends after a save.
void TellUnconfirmedSaves(CompanionState& s);

}  // namespace kvt
