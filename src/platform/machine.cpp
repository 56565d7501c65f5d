// Timed waits of the virtual PC.
#include "platform/machine.hpp"

#include <cmath>

namespace weza::platform {

void Machine::sleep_seconds(double seconds) {
  const double start = clock.seconds_since_midnight();
  for (;;) {
    double elapsed = clock.seconds_since_midnight() - start;
    if (elapsed < 0) elapsed += 86400.0;  // the clock passed midnight
    const double left = seconds - elapsed;
    if (left < 0.0005) return;  // the clock's seconds are not exact to the last bit
    front.wait_for_input(static_cast<int>(std::ceil(left * 1000.0)));
  }
}

}  // namespace weza::platform
