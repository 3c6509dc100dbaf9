#pragma once
// The one switch for the main window's background timers: windows stop
// them while they change a record and re-arm them when they close. The
// timers are reached by name; without a main window nothing happens.

namespace kvt {

struct ProgramState;

// Disables NetWorkTimer, then WebTimer. Safe to call any number of times.
void StopTimers(ProgramState& s);

// Enables WebTimer when WebTimerWasOn; on a sharing station (NetUserStatus
// set) also stamps LastActivityTime and enables NetWorkTimer, so the
// network timer's first action comes 30 s after this call at the earliest.
void StartNetworking(ProgramState& s);

// WebTimer alone off: its tick is one shot.
void StopWebTimer(ProgramState& s);

// LastActivityTime := the current time of day.
void StampLastActivity(ProgramState& s);

}  // namespace kvt
