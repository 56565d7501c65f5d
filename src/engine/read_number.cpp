// The engine's number conversion (see read_number.hpp).
#include "engine/read_number.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/fault.hpp"

namespace weza::engine {

namespace {

bool skipped(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

int digit_value(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d < base ? d : -1;
}

// An exponent far beyond any number type is as good as infinite; clamping keeps the sum in range.
constexpr long kExponentClamp = 1'000'000;

// Short mantissas with a small power of ten need no text conversion: the mantissa and the power
// are exact in the number type, so the one product or quotient is correctly rounded.
template <class T>
bool fast_path(const NumberScan& scan, T& value) {
  if (static_cast<int>(scan.digits.size()) > kFastDigits<T>) return false;
  if (scan.exponent10 > kFastExponent<T> || scan.exponent10 < -kFastExponent<T>) return false;
  long long m = 0;
  for (char ch : scan.digits) m = m * 10 + (ch - '0');
  T power = 1;
  for (long e = 0; e < (scan.exponent10 < 0 ? -scan.exponent10 : scan.exponent10); ++e) power *= 10;
  const T mantissa = static_cast<T>(m);
  value = scan.exponent10 < 0 ? mantissa / power : mantissa * power;
  return true;
}

// The common number read without building its digit text: blanks, a sign, at most as many
// significant digits and fraction digits as the exact path above takes, and no exponent. It
// gives what the full scan and that path give; false hands anything else to them.
// Every character goes through seen(), which may turn it into a blank.
template <class T, class Seen>
bool read_plain(std::string_view s, Operand<T>& out, Seen seen) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && skipped(seen(s[i]))) ++i;
  if (i < n && seen(s[i]) == '&') return false;
  bool negative = false;
  if (i < n && (seen(s[i]) == '+' || seen(s[i]) == '-')) {
    negative = seen(s[i]) == '-';
    ++i;
  }
  PlainNumber<T> number;
  for (; i < n && !number.stopped(); ++i) {
    const char c = seen(s[i]);
    if (c >= '0' && c <= '9') {
      number.digit(c);
    } else if (c == '.') {
      number.point();
    } else if (!skipped(c)) {
      if (number.any_digit() && (c == 'E' || c == 'e' || c == 'D' || c == 'd')) return false;
      break;
    }
  }
  return number.value(negative, out);
}

}  // namespace

NumberScan scan_number(std::string_view s) {
  NumberScan out;
  std::size_t i = 0;
  auto peek = [&]() -> int {
    while (i < s.size() && skipped(s[i])) ++i;
    return i < s.size() ? static_cast<unsigned char>(s[i]) : -1;
  };
  int c = peek();
  if (c == '&') {
    ++i;
    const int letter = peek();
    if (letter == 'H' || letter == 'h')
      out.base = 16;
    else if (letter == 'O' || letter == 'o')
      out.base = 8;
    else
      return out;
    ++i;
    for (;;) {
      const int ch = peek();
      if (ch < 0 || digit_value(static_cast<char>(ch), out.base) < 0) break;
      if (!(out.digits.empty() && ch == '0')) out.digits += static_cast<char>(ch);
      out.any_digit = true;
      ++i;
      out.end = i;
    }
    return out;
  }
  if (c == '+' || c == '-') {
    out.negative = c == '-';
    ++i;
  }
  bool point = false;
  long fraction_digits = 0;
  for (;;) {
    c = peek();
    if (c >= '0' && c <= '9') {
      if (!(out.digits.empty() && c == '0')) out.digits += static_cast<char>(c);
      if (point) ++fraction_digits;
      out.any_digit = true;
      ++i;
      out.end = i;
    } else if (c == '.' && !point) {
      point = true;
      ++i;
      if (out.any_digit) out.end = i;
    } else {
      break;
    }
  }
  if (!out.any_digit) return out;
  // Trailing zeros of the fraction were kept in digits; the exponent accounts for them.
  long exponent = 0;
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    ++i;
    out.end = i;
    bool minus = false;
    c = peek();
    if (c == '+' || c == '-') {
      minus = c == '-';
      ++i;
    }
    for (;;) {
      c = peek();
      if (c < '0' || c > '9') break;
      if (exponent < kExponentClamp) exponent = exponent * 10 + (c - '0');
      ++i;
      out.end = i;
    }
    if (minus) exponent = -exponent;
  }
  out.exponent10 = exponent - fraction_digits;
  return out;
}

template <class T>
Operand<T> read_value(std::string_view text) {
  Operand<T> out;
  if (read_plain(text, out, [](char c) { return c; })) return out;
  return read_scanned_value<T>(text);
}

template <class T>
T read_number(std::string_view text) {
  return read_value<T>(text).value;
}

template <class T>
Operand<T> read_value_ignoring(std::string_view text, const std::array<bool, 256>& ignored) {
  Operand<T> out;
  const auto seen = [&ignored](char c) { return ignored[static_cast<unsigned char>(c)] ? ' ' : c; };
  if (read_plain(text, out, seen)) return out;
  std::string cleaned(text);
  for (char& c : cleaned) c = seen(c);
  return read_scanned_value<T>(cleaned);
}

template <class T>
T read_number_ignoring(std::string_view text, const std::array<bool, 256>& ignored) {
  return read_value_ignoring<T>(text, ignored).value;
}

template <class T>
T read_scanned_number(std::string_view text) {
  return read_scanned_value<T>(text).value;
}

template <class T>
Operand<T> read_scanned_value(std::string_view text) {
  const NumberScan scan = scan_number(text);
  if (!scan.any_digit || scan.digits.empty()) return {T(0), scan.any_digit};
  T value{};
  if (scan.base != 10) {
    long double acc = 0;
    for (char ch : scan.digits) {
      acc = acc * scan.base + digit_value(ch, scan.base);
      if (acc > static_cast<long double>(std::numeric_limits<T>::max()))
        throw_fault(err::kOverflow);
    }
    value = static_cast<T>(acc);
  } else if (fast_path(scan, value)) {
    // exact: a short mantissa and a small power of ten, one rounding
  } else {
    const std::string literal = scan.digits + "e" + std::to_string(scan.exponent10);
    const auto [ptr, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
      // from_chars reports underflow the same way; only a large magnitude is an overflow.
      const long magnitude = static_cast<long>(scan.digits.size()) - 1 + scan.exponent10;
      if (magnitude >= 0) throw_fault(err::kOverflow);
      return {T(0), true};
    }
    if (ec != std::errc{} || !std::isfinite(value)) throw_fault(err::kOverflow);
  }
  return {scan.negative ? -value : value, true};
}

template double read_number<double>(std::string_view);
template float read_number<float>(std::string_view);
template Operand<double> read_value<double>(std::string_view);
template Operand<float> read_value<float>(std::string_view);
template Operand<double> read_value_ignoring<double>(std::string_view,
                                                     const std::array<bool, 256>&);
template Operand<float> read_value_ignoring<float>(std::string_view, const std::array<bool, 256>&);
template double read_number_ignoring<double>(std::string_view, const std::array<bool, 256>&);
template float read_number_ignoring<float>(std::string_view, const std::array<bool, 256>&);
template double read_scanned_number<double>(std::string_view);
template float read_scanned_number<float>(std::string_view);
template Operand<double> read_scanned_value<double>(std::string_view);
template Operand<float> read_scanned_value<float>(std::string_view);

bool is_numeric_reply(std::string_view reply) {
  std::size_t first = 0, last = reply.size();
  while (first < last && reply[first] == ' ') ++first;
  while (last > first && reply[last - 1] == ' ') --last;
  const std::string_view number = reply.substr(first, last - first);
  // No blank inside (the number conversion would read "1 2" as 12) and no control character
  // (a line feed or a tab is never typed into the line).
  for (const char c : number) {
    if (static_cast<unsigned char>(c) <= ' ') return false;
  }
  const NumberScan scan = scan_number(number);
  return scan.any_digit && scan.end == number.size();
}

template <class T>
bool underflows(std::string_view text) {
  // Leading zeros are not kept in the digits: a text of zeros alone has none.
  return !scan_number(text).digits.empty() && read_number<T>(text) == T(0);
}

template bool underflows<double>(std::string_view);
template bool underflows<float>(std::string_view);

}  // namespace weza::engine
