#include "platform/clock/Clock.h"

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace kvt {
namespace {

struct LocalNow {
  DateTime at;
  double fraction = 0;
};

// One reading of the wall clock, so the date and the time of day agree.
LocalNow ReadLocalClock() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const std::time_t seconds = ts.tv_sec;
  std::tm local{};
  localtime_r(&seconds, &local);
  LocalNow now;
  now.at.date = Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  now.at.hour = local.tm_hour;
  now.at.minute = local.tm_min;
  // A leap second reads as the last second of the minute.
  now.at.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  now.fraction = static_cast<double>(ts.tv_nsec) / 1e9;
  return now;
}

constexpr long long kSecondsPerDay = 86400;

}  // namespace

DateTime SystemClock::Now() const { return ReadLocalClock().at; }

double SystemClock::Timer() const {
  const LocalNow now = ReadLocalClock();
  return now.at.SecondsSinceMidnight() + now.fraction;
}

double SystemClock::Monotonic() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void FakeClock::Set(DateTime t) {
  const double forward = static_cast<double>(DaysBetween(now_.date, t.date)) * static_cast<double>(kSecondsPerDay) +
                         t.SecondsSinceMidnight() - now_.SecondsSinceMidnight() - fraction_;
  if (forward > 0) monotonic_ += forward;
  now_ = t;
  fraction_ = 0;
}

void FakeClock::Advance(double seconds) {
  // A hundred thousand years either way is more than any test means.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 3.2e12)
    throw std::invalid_argument("FakeClock::Advance: seconds out of range");
  if (seconds > 0) monotonic_ += seconds;
  const double total = fraction_ + seconds;
  double whole = std::floor(total);
  fraction_ = total - whole;
  if (fraction_ >= 1.0) {  // rounding of a tiny negative step
    fraction_ = 0;
    whole += 1;
  }
  const long long t = static_cast<long long>(now_.hour) * 3600 + now_.minute * 60 + now_.second +
                      static_cast<long long>(whole);
  long long days = t / kSecondsPerDay;
  long long rest = t % kSecondsPerDay;
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  now_.date = AddDays(now_.date, static_cast<long>(days));
  now_.hour = static_cast<int>(rest / 3600);
  now_.minute = static_cast<int>(rest / 60 % 60);
  now_.second = static_cast<int>(rest % 60);
}

}  // namespace kvt
