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
// PrepareKeyward also has the saves the disk did not confirm told at each
// action's end (TellUnconfirmedSaves, state/CompanionState.h).

}  // namespace kvt
