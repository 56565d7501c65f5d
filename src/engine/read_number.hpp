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

// Exact powers of ten of the number type (10^22 is the largest exact double, 10^10 float), and
// the significant digits whose whole number is exact in it.
template <class T>
inline constexpr int kFastDigits = sizeof(T) == sizeof(double) ? 15 : 7;
template <class T>
inline constexpr long kFastExponent = sizeof(T) == sizeof(double) ? 22 : 10;

// 10^0 .. 10^kFastExponent, each exact in the number type (as the product of tens is).
template <class T>
inline constexpr std::array<T, kFastExponent<T> + 1> kExactPowersOfTen = [] {
  std::array<T, kFastExponent<T> + 1> p{};
  T power = 1;
  for (auto& entry : p) {
    entry = power;
    power *= 10;
  }
  return p;
}();

// The value of mantissa / 10^fraction_digits for a mantissa of at most kFastDigits significant
// digits and at most kFastExponent fraction digits: both are exact in the number type, so the one
// quotient is the only rounding.
template <class T>
T short_number_value(unsigned long long mantissa, long fraction_digits) {
  const T m = static_cast<T>(mantissa);
  return fraction_digits > 0 ? m / kExactPowersOfTen<T>[static_cast<std::size_t>(fraction_digits)]
                             : m;
}

// A run of decimal digits from p on (up to end) appended to mantissa; where the run ends.
// significant counts the digits from the number's first nonzero digit on: leading zeros are no
// significant digits. Past 19 of them the mantissa wraps; the callers no longer use it then.
inline const char* read_digit_run(const char* p, const char* const end,
                                  unsigned long long& mantissa, int& significant) {
  if (mantissa == 0) {
    while (p < end && *p == '0') ++p;
  }
  const char* const first_significant = p;
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d > 9) break;
    mantissa = mantissa * 10 + d;
  }
  significant += static_cast<int>(p - first_significant);
  return p;
}

// A decimal number fed one character at a time, as far as the exact short path reaches: up to
// kFastDigits significant digits and kFastExponent fraction digits, no exponent. The number
// conversion and the evaluation's one pass over a task both read their common numbers with it,
// so that they agree; what lies beyond it is left to the full scan.
template <class T>
class PlainNumber {
 public:
  void digit(char c) {
    if (stopped_) return;
    if (mantissa_ != 0 || c != '0') {
      if (++digits_ > kFastDigits<T>) {
        stopped_ = too_long_ = true;
        return;
      }
      mantissa_ = mantissa_ * 10 + (c - '0');
    }
    if (point_) ++fraction_digits_;
    any_digit_ = true;
  }
  // The digits from p on, as digit() takes them one by one, in one loop with the state in
  // locals; where the run ends. A run that goes past kFastDigits significant digits leaves the
  // number too long, as digit() does at the first digit beyond.
  const char* digits(const char* p, const char* const end) {
    const char* const start = p;
    unsigned long long mantissa = static_cast<unsigned long long>(mantissa_);
    int significant = digits_;
    p = read_digit_run(p, end, mantissa, significant);
    if (stopped_) return p;
    any_digit_ = true;
    if (significant > kFastDigits<T>) {
      stopped_ = too_long_ = true;
      return p;
    }
    mantissa_ = static_cast<long long>(mantissa);
    digits_ = significant;
    if (point_) fraction_digits_ += p - start;
    return p;
  }
  // A second point ends the number.
  void point() {
    if (point_) stopped_ = true;
    point_ = true;
  }
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  bool any_digit() const { return any_digit_; }

  // The number read, negated if asked; false when it is beyond the short path.
  bool value(bool negative, Operand<T>& out) const {
    if (too_long_) return false;
    if (mantissa_ == 0) {
      out = {T(0), any_digit_};
      return true;
    }
    if (fraction_digits_ > kFastExponent<T>) return false;
    const T v = short_number_value<T>(static_cast<unsigned long long>(mantissa_), fraction_digits_);
    out = {negative ? -v : v, true};
    return true;
  }

 private:
  long long mantissa_ = 0;
  int digits_ = 0;  // significant digits, leading zeros not counted
  long fraction_digits_ = 0;
  bool point_ = false;
  bool any_digit_ = false;
  bool stopped_ = false;
  bool too_long_ = false;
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

// What the numeric line input accepts as a number (the placeholder question, wezcalc's --set):
// the whole reply is one number, blanks around it allowed but none inside it; an empty reply
// holds no number.
bool is_numeric_reply(std::string_view reply);
// Whether a number text with a nonzero digit reads as 0 in the number type: too small for it.
template <class T>
bool underflows(std::string_view text);

}  // namespace weza::engine
