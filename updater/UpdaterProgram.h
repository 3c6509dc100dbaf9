#pragma once
// KvtUpdate composed on its companion state. The marker is taken before
// any window: without it the program ends and shows nothing.

namespace kvt {

struct CompanionState;

// False when KvtUpdate.txt was not beside the program (nothing to do).
// Else its window is registered and shown; the state needs its screen.
bool StartUpdater(CompanionState& s);

}  // namespace kvt
