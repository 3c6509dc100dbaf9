#pragma once
// How often a window that reports progress repaints: at most once every
// kRepaintInterval seconds of the program's clock, whatever the number of
// updates a task makes. Updates in between are kept, and the latest one is
// shown at the next repaint, so the window shows the same progress, only
// fewer times. The first update after a reset is shown at once.

namespace kvt {

// About 20 repaints a second: smooth to the eye, nothing next to the work.
inline constexpr double kRepaintInterval = 0.05;

class RepaintPace {
 public:
  // Whether an update at now (seconds since midnight, Clock::Timer) is
  // shown; when it is, the next one waits for the interval. A clock that
  // went back (midnight) repaints at once.
  bool Due(double now) {
    // A microsecond's slack, so that sums of fractions of a second that
    // come to the interval count as the interval.
    if (shown_ && now >= last_ && now - last_ < kRepaintInterval - 1e-6) return false;
    shown_ = true;
    last_ = now;
    return true;
  }
  void Reset() { shown_ = false; }

 private:
  bool shown_ = false;
  double last_ = 0;
};

}  // namespace kvt
