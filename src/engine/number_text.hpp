// The one written form of numbers: a sign position, up to P significant digits, fixed or exponent
// form; the negative-number mark that keeps a written-back negative value from reading as a
// subtraction; and the rounding to two decimals.
#pragma once

#include "core/text.hpp"

namespace weza::engine {

// " 8", "-5", " .5", " 1D+20" (double) / " 1E+20" (float), with a plain "-".
template <class T>
Text plain_number_text(T value);
// The same text written into out, which has room for kNumberTextRoom characters; its length.
inline constexpr int kNumberTextRoom = 40;
template <class T>
int write_number_text(T value, char* out);

// The first 25 significant decimal digits of a positive finite value, as printing it to 25 digits
// gives them (the exact expansion, rounded at the 25th digit where it is longer), and the decimal
// exponent of the first. The number text takes its digits from here; the second form is the
// printing itself, which the first must always agree with.
struct DecimalDigits {
  static constexpr int kCount = 25;
  char digits[kCount];
  int exponent;
};
DecimalDigits decimal_digits(double positive);
DecimalDigits printed_decimal_digits(double positive);

// The first "-" becomes the mark 0xC4, and back.
Text mark_negative(Text text);
Text unmark_negative(Text text);

// floor(v * 100 + 0.5) / 100, every intermediate held in the number type.
template <class T>
T apply_rounding(T value);

}  // namespace weza::engine
