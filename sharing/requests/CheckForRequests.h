#pragma once
// CheckForRequests and the tick of the main window's NetWorkTimer: thin
// shells over the request pass (RequestPass.h), called through the
// sharing port by the timer, the start-up, publishing and the windows
// that close after changing students.

namespace kvt {

struct ProgramState;

// On a station whose status holds "pub" and with no student on the record
// screen: the bump check, the request files, then publishing when any file
// was handled. Returns with the timers off; the pass opens no record. A
// call made while a pass runs (publishing asks for one) returns at once.
void CheckForRequests(ProgramState& s);

// Nothing until more than 29 seconds passed since the last user action
// (measured on the monotonic clock, so also across midnight); then the
// Publisher ("publish") applies requests, the answers are read on every
// station with a status, the time is stamped and the timers re-armed.
void NetWorkTimerTick(ProgramState& s);

// The idle rule alone.
bool NetWorkTimerActs(const ProgramState& s);

}  // namespace kvt
