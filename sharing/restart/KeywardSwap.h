#pragma once
// TestForUpdatedKeyward: a new copy of the network administration program
// waiting beside it in the program folder (KVTKeyward.tmp) takes its place
// only when its signature verifies (platform/sign/ProgramSignature.h); a
// copy that fails is left where it lies, never run, and the master log
// names it and why.

namespace kvt {

struct ProgramState;

// True when the new copy was swapped in.
bool TestForUpdatedKeyward(ProgramState& s);
// The same where the program may not be there yet (installing it).
bool SwapInKeywardCopy(ProgramState& s);

}  // namespace kvt
