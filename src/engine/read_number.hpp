// Reading a number out of a piece of text, the way the engine's number conversion does it:
// blanks, tabs and line feeds are skipped anywhere (also between digits), &H and &O introduce hex
// and octal digits, D or E (either case) an exponent; reading stops at the first character that
// does not fit, and a text without digits reads as 0.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace weza::engine {

// What the scanner found; the value is built from it in the number type.
struct NumberScan {
  bool negative = false;
  int base = 10;           // 10, or 16 / 8 after &H / &O
  std::string digits;      // mantissa digits, leading zeros dropped
  long exponent10 = 0;     // value = digits * 10^exponent10 (base 10 only)
  std::size_t end = 0;     // index behind the last character that belonged to the number
  bool any_digit = false;  // at least one digit was read
};

NumberScan scan_number(std::string_view text);

// A value of the engine and whether it is a number at all. A text without digits reads as 0 but
// holds no number; "0" is a number. The evaluation keeps one of these per segment, so that a zero
// that was written, computed or recalled counts as the number it is.
template <class T>
struct Operand {
  T value = 0;
  bool held = false;

  void set(T v) {
    value = v;
    held = true;
  }
  void clear() { *this = Operand(); }
};

// The value in the number type; raises 6 when it is too large for it.
template <class T>
T read_number(std::string_view text);
template <class T>
Operand<T> read_value(std::string_view text);
// read_value of the text with every character c for which ignored[c] holds taken as a blank,
// without making that copy where the number is a plain short one.
template <class T>
Operand<T> read_value_ignoring(std::string_view text, const std::array<bool, 256>& ignored);
template <class T>
T read_number_ignoring(std::string_view text, const std::array<bool, 256>& ignored);
// The same through the full scan (read_value takes a shortcut for the common short numbers and
// must always agree with this).
template <class T>
T read_scanned_number(std::string_view text);
template <class T>
Operand<T> read_scanned_value(std::string_view text);

// What the numeric line input accepts as a number: the whole reply (blanks around it allowed) is
// one number; an empty reply counts as 0.
bool is_numeric_reply(std::string_view reply);

}  // namespace weza::engine
