// The mouse driver of the virtual PC: reset (function 0), read (3), set position (4), set speed
// (0Fh), in driver units of 8 per character cell.
//
// A terminal cannot move the pointer, so "set position" re-bases a virtual pointer, and the front
// moves it by 8 units per cell of reported motion. A press is latched until the program has read
// it once, so a click whose release arrives in the same burst of bytes is never lost. The wheel
// counts its notches until the next reading, as the wheel drivers of the PC report them.
#pragma once

#include <algorithm>

#include "core/screen_pos.hpp"

namespace weza::platform {

// Whether the front asks the terminal for mouse reports. Without them the terminal's own text
// selection works, and the program has no mouse.
enum class MouseReporting { On, Off };

// The pointer is in driver units, not screen cells: x_units to the right and y_units down, 8 per
// cell from the top left corner of the screen.
struct MouseReading {
  int x_units = 0;
  int y_units = 0;
  int buttons = 0;  // bit 0 left, bit 1 right: held now, or pressed since the last reading
  int pressed = 0;  // the buttons pressed since the last reading
  int wheel = 0;    // wheel notches since the last reading: negative up, positive down
};

class MouseDriver {
 public:
  // Function 0: 0xFFFF when a driver is installed, 0 otherwise.
  int reset() {
    if (!installed_) return 0;
    x_units_ = 320;
    y_units_ = 100;
    held_ = latched_ = wheel_ = 0;
    return 0xFFFF;
  }
  MouseReading read() {
    MouseReading r{x_units_, y_units_, (held_ | latched_) & 3, latched_ & 3, wheel_};
    latched_ = 0;
    wheel_ = 0;
    return r;
  }
  void set_position(int x_units, int y_units) {
    x_units_ = x_units;
    y_units_ = y_units;
  }
  void set_speed(int horizontal, int vertical) {
    speed_h_ = horizontal;
    speed_v_ = vertical;
  }

  // Front side.
  void set_installed(bool yes) { installed_ = yes; }
  bool installed() const { return installed_; }
  // Moves the pointer by whole cells, rows first (negative: up or to the left).
  void move_cells(Height rows_down, Width cols_right) {
    y_units_ += 8 * rows_down.value;
    x_units_ += 8 * cols_right.value;
  }
  void press(int button_bits) {
    held_ |= button_bits;
    latched_ |= button_bits;
  }
  void release(int button_bits) { held_ &= ~button_bits; }
  // notches: negative up (away from the user), positive down.
  // The count saturates: a flood of notches can never overflow it.
  void turn_wheel(int notches) {
    constexpr long kMost = 1 << 20;
    wheel_ = static_cast<int>(std::clamp(static_cast<long>(wheel_) + notches, -kMost, kMost));
  }
  int speed_h() const { return speed_h_; }
  int speed_v() const { return speed_v_; }

 private:
  bool installed_ = false;
  int x_units_ = 0, y_units_ = 0;
  int held_ = 0, latched_ = 0;
  int wheel_ = 0;
  int speed_h_ = 8, speed_v_ = 16;
};

}  // namespace weza::platform
