// read key: the one place where the system waits for the user. With a mouse, motion becomes
// arrow keys, the wheel Up and Down (on the sheet its own wheel keys), and buttons become Enter
// or Esc, so every dialog works with the mouse unchanged.
#include "uilib/library.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/scan_codes.hpp"

namespace weza::uilib {

namespace {
// The pointer is put back here before every key, so each key measures fresh motion.
constexpr int kHomeXUnits = 300;
constexpr int kHomeYUnits = 100;
// One character cell is 8 driver units; only a move of more than a cell counts.
constexpr int kDeadZoneUnits = 8;
// A held button repeats its key like a held key of the keyboard: after half a second, then ten
// times a second. Repeating as fast as keys are read would turn every click into a burst of
// keys, and in a terminal it would never let the front read the button's release.
constexpr double kRepeatDelay_s = 0.5;
constexpr double kRepeatInterval_s = 0.1;
// A wheel notch moves the sheet three rows, as text editors scroll; in a menu or a dialog it
// moves the selection by one.
constexpr int kSheetRowsPerNotch = 3;
// The notches of one reading count up to a window's height of rows: a flood of wheel reports is
// a few steps, not a queue of keys that would keep the program busy long after the wheel stopped.
constexpr int kMostNotchesAtOnce = 8;

platform::KeyEntry typed(std::string key) {
  return {std::move(key), platform::KeyOrigin::Typed, std::nullopt};
}
}  // namespace

std::string Library::read_key() {
  return guard([&] { return wait_for_key(Reader::Field).key; });
}

platform::KeyEntry Library::read_sheet_key() {
  return guard([&] { return wait_for_key(Reader::Sheet); });
}

std::string Library::wheel_step(Reader reader) {
  const bool up = wheel_steps_ < 0;
  wheel_steps_ += up ? 1 : -1;
  if (reader == Reader::Field) return up ? keys.up : keys.down;
  return platform::extended_key(up ? scan::kWheelUp : scan::kWheelDown);
}

// The mouse's keys are typed keys; the keyboard's are read as the reader takes them.
platform::KeyEntry Library::wait_for_key(Reader reader) {
  if (!mouse.present()) return reader == Reader::Sheet ? m_.wait_entry() : typed(m_.wait_key());
  if (wheel_steps_ != 0) return typed(wheel_step(reader));
  mouse.set_position(kHomeXUnits, kHomeYUnits);
  for (;;) {
    const platform::MouseReading r = mouse.read();
    if (r.wheel != 0) {
      const int notches = std::clamp(r.wheel, -kMostNotchesAtOnce, kMostNotchesAtOnce);
      wheel_steps_ = notches * (reader == Reader::Sheet ? kSheetRowsPerNotch : 1);
      return typed(wheel_step(reader));
    }
    const int dx = r.x_units - kHomeXUnits;
    const int dy = r.y_units - kHomeYUnits;
    const std::string* arrow = nullptr;
    if (dx > kDeadZoneUnits) arrow = &keys.right;
    if (dx < -kDeadZoneUnits) arrow = &keys.left;
    // A vertical movement wins over a horizontal one.
    if (dy > kDeadZoneUnits) arrow = &keys.down;
    if (dy < -kDeadZoneUnits) arrow = &keys.up;
    if (arrow) return typed(*arrow);
    // The clock is read only for a button: local time costs more than the rest of a key's
    // reading, and the typed keys never need it.
    if (r.pressed != 0) {
      button_repeats_ = 0;
      button_key_at_ = m_.clock.seconds_since_midnight();
      return typed(r.buttons == 1 ? mouse.left_key : mouse.other_key);
    }
    int wait_ms = -1;
    if (r.buttons != 0) {
      const double now = m_.clock.seconds_since_midnight();
      // Measured from the last key, so that a button held across midnight repeats on time.
      const double pace = button_repeats_ == 0 ? kRepeatDelay_s : kRepeatInterval_s;
      const double left = pace - platform::seconds_between(button_key_at_, now);
      if (left < 0.0005) {
        ++button_repeats_;
        button_key_at_ = now;
        return typed(r.buttons == 1 ? mouse.left_key : mouse.other_key);
      }
      wait_ms = static_cast<int>(left * 1000.0 + 0.999);
    }
    if (reader == Reader::Sheet) {
      if (std::optional<platform::KeyEntry> entry = m_.keyboard.poll_entry())
        return std::move(*entry);
    } else if (std::string key = m_.keyboard.poll(); !key.empty()) {
      return typed(std::move(key));
    }
    // Nothing happened: sleep until the front reports keyboard or mouse input (or a held
    // button's next repeat is due).
    m_.front.wait_for_input(wait_ms);
  }
}

}  // namespace weza::uilib
