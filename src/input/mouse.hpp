// The mouse wrapper over the virtual PC's driver: detection, pointer position and speed,
// reading, the present flag and the keys the buttons produce.
#pragma once

#include <string>

#include "platform/mouse.hpp"

namespace weza::input {

class Mouse {
 public:
  explicit Mouse(platform::MouseDriver& driver) : driver_(driver) {}
  // Nonzero when a driver is installed (function 0). No call is made without a driver.
  int detect();
  void set_present(int flag) { present_ = flag; }
  int present() const { return present_; }
  void set_button_keys() {
    left_key = "\r";
    other_key = "\x1B";
  }
  void set_position(int x_units, int y_units) { driver_.set_position(x_units, y_units); }
  void set_speed(int h, int v) { driver_.set_speed(h, v); }
  platform::MouseReading read() { return driver_.read(); }

  std::string left_key{"\r"};
  std::string other_key{"\x1B"};

 private:
  platform::MouseDriver& driver_;
  int present_ = 0;
};

}  // namespace weza::input
