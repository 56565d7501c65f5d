// The clock of the virtual PC: time of day in seconds and today's date.
#pragma once

#include <cmath>

namespace weza::platform {

inline constexpr double kSecondsPerDay = 86400.0;

// Seconds from one clock reading to a later one. The clock counts from midnight, so a later
// reading that is smaller was taken on the next day.
inline double seconds_between(double earlier, double later) {
  const double d = later - earlier;
  return d < 0 ? d + kSecondsPerDay : d;
}

struct Date {
  int year = 2000;
  int month = 1;
  int day = 1;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double seconds_since_midnight() const = 0;
  virtual Date today() const = 0;
};

// The real clock (local time).
class SystemClock final : public Clock {
 public:
  double seconds_since_midnight() const override;
  Date today() const override;

 private:
  // Local time is worked out once a second: within one second of the system clock it is the
  // same, and every key of the sheet reads the clock.
  mutable long long local_second_ = -1;  // the system clock's second it was worked out for
  mutable double local_whole_seconds_ = 0;
};

// A clock that only moves when told to: the headless front advances it by idle periods. Like the
// real clock it starts again at 0 at midnight (the date stays: no test reads it across midnight).
class ManualClock final : public Clock {
 public:
  double seconds_since_midnight() const override { return seconds_; }
  Date today() const override { return date_; }
  void advance(double seconds) { seconds_ = std::fmod(seconds_ + seconds, kSecondsPerDay); }
  void set(double seconds, Date d) {
    seconds_ = seconds;
    date_ = d;
  }

 private:
  double seconds_ = 36000.0;  // 10:00
  Date date_{2026, 12, 22};
};

}  // namespace weza::platform
