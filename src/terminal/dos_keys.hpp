// The key texts a German PC keyboard gives for the keys a terminal reports by name: editing and
// function keys under Shift, Ctrl and Alt, and ALT with a letter or digit. The terminal decoder
// names the key; this table turns it into what the BIOS would have put in the keyboard queue.
#pragma once

#include <string>

namespace weza::terminal {

enum class NamedKey {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  // From the xterm modifier parameter: 1 + Shift(1) + Alt(2) + Ctrl(4); higher bits are dropped.
  static Modifiers from_parameter(int m);
};

// The key text of a named key, "" when the PC keyboard gives nothing for it. A PC has one code
// per key and modifier, so with several modifiers Alt wins over Ctrl and Ctrl over Shift.
std::string dos_key(NamedKey k, Modifiers mods);

// ALT with a character, "" when the PC gives nothing for it: letters by their German scan codes
// (Z is 21, Y is 44), digits 1..9 and 0 as 120..129, Backspace as 14, Enter as 28, Tab as 165.
std::string dos_alt_key(unsigned char c);

// Ctrl with a letter: its control code (Ctrl+P 16), else "".
std::string dos_ctrl_key(char32_t c);

}  // namespace weza::terminal
