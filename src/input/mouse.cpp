// Mouse detection. The virtual PC has no interrupt vector table to inspect: whether a driver is
// installed is the driver's own flag, and without one no driver function is called.
#include "input/mouse.hpp"

namespace weza::input {

int Mouse::detect() {
  if (!driver_.installed()) return 0;
  return driver_.reset();
}

}  // namespace weza::input
