#pragma once
// The program's clock. Everything that asks "now" asks this, so tests set
// the date and time and advance it.

#include <chrono>
#include <cstdint>

#include "platform/clock/Date.h"

namespace kvt {

struct DateTime {
  Date date;
  int hour = 0, minute = 0, second = 0;
  auto operator<=>(const DateTime&) const = default;
  double SecondsSinceMidnight() const { return hour * 3600.0 + minute * 60.0 + second; }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
  Date Today() const { return Now().date; }
  // Seconds since midnight with fractions (the original Timer function).
  virtual double Timer() const = 0;
  // Seconds from an arbitrary start that never go back, not at midnight
  // nor when the wall clock is set: for measuring how long something took.
  virtual double Monotonic() const = 0;
};

class SystemClock final : public Clock {
 public:
  DateTime Now() const override;
  double Timer() const override;
  double Monotonic() const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime start) : now_(start) {}
  DateTime Now() const override { return now_; }
  double Timer() const override { return now_.SecondsSinceMidnight() + fraction_; }
  double Monotonic() const override { return monotonic_; }
  // The monotonic reading moves on by the time set forward, never back.
  void Set(DateTime t);
  // Moves on by whole and fractional seconds, across midnight and days;
  // a step back moves the monotonic reading not at all.
  void Advance(double seconds);

 private:
  DateTime now_;
  double fraction_ = 0;
  double monotonic_ = 0;
};

}  // namespace kvt
