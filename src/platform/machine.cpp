// Timed waits of the virtual PC.
#include "platform/machine.hpp"

#include <cmath>

namespace weza::platform {

void Machine::sleep_seconds(double seconds) {
  const double start = clock.seconds_since_midnight();
  for (;;) {
    const double left = seconds - seconds_between(start, clock.seconds_since_midnight());
    if (left < 0.0005) return;  // the clock's seconds are not exact to the last bit
    front.wait_for_input(static_cast<int>(std::ceil(left * 1000.0)));
  }
}

}  // namespace weza::platform
