// What the virtual PC needs of a front (the real terminal, or the scripted headless one).
#pragma once

namespace weza::platform {

class Front {
 public:
  virtual ~Front() = default;
  // Shows the page as it stands, then waits until new input has reached the keyboard queue or
  // the mouse driver, or until timeout_ms has passed (negative: no limit). Never spins.
  virtual void wait_for_input(int timeout_ms) = 0;
  // Sounds the bell (after showing the page as it stands).
  virtual void beep() = 0;
};

}  // namespace weza::platform
