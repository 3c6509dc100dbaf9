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

// Enables WebTimer when WebTimerWasOn, and nothing else: a window that
// paused only the web timer gives back only that.
void StartWebTimer(ProgramState& s);

// WebTimer alone off: its tick is one shot.
void StopWebTimer(ProgramState& s);

// LastActivityTime := the current time of day, and the clock's monotonic
// reading beside it, which the network timer measures idle time on (the
// time of day starts again at midnight).
void StampLastActivity(ProgramState& s);

// Seconds since the last stamp, by the monotonic reading.
double SecondsSinceLastActivity(const ProgramState& s);

// Stops the timers for its lifetime and re-arms them however the work
// ends, so no pause leaves a Publisher that has stopped polling.
class TimersPaused {
 public:
  explicit TimersPaused(ProgramState& s) : s_(s) { StopTimers(s_); }
  ~TimersPaused() {
    if (rearm_) StartNetworking(s_);
  }
  TimersPaused(const TimersPaused&) = delete;
  TimersPaused& operator=(const TimersPaused&) = delete;
  // The program is ending: its windows are going, nothing is re-armed.
  void Dismiss() { rearm_ = false; }

 private:
  ProgramState& s_;
  bool rearm_ = true;
};

}  // namespace kvt
