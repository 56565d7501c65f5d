// Real time of day and date from the local clock.
#include "platform/clock.hpp"

#include <sys/time.h>

#include <ctime>

namespace weza::platform {

double SystemClock::seconds_since_midnight() const {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  // The initial -1 makes the first call convert; later calls convert only when the second has
  // changed.
  if (tv.tv_sec != local_second_) {
    std::tm local{};
    localtime_r(&tv.tv_sec, &local);
    local_whole_seconds_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    local_second_ = tv.tv_sec;
  }
  // The fraction is read fresh each time: 10:00:05 and 250000 microseconds give 36005.25.
  return local_whole_seconds_ + tv.tv_usec / 1e6;
}

Date SystemClock::today() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0, so 11 becomes 12 for December.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace weza::platform
