#pragma once
// The Full Networking start, which SharingHouseWork runs in place of the
// Simple Networking one: diagnostics, the quick update of the program
// (housework/QuickUpdate.h), last year's full-house list gone,
// the user table guarded, the user logged on against it, and the station
// set up for the role it logged on with.
//
// A missing table put back from the back-up is looked for once more in
// the same start, so the user is logged on without a second start. A
// station that cannot reach the table does not log on and takes no role
// from sharing.txt: it goes on as "Network Down". A table parked as
// cntrl.nfn switches Full Networking off, and this start goes on as a
// Simple Networking one.

namespace kvt {

struct ProgramState;

enum class FullStart {
  Closing,  // on to the closing steps
  Simple,   // Full Networking is off now: the Simple Networking start
  Return,   // sharing.txt had no role: back to the caller
};

FullStart FullNetworkingStart(ProgramState& s);

}  // namespace kvt
