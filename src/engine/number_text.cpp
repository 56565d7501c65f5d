// Number text and rounding (see number_text.hpp).
#include "engine/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/number_type.hpp"

namespace weza::engine {

namespace {

constexpr char kMark = static_cast<char>(0xC4);

// The leading decimal digits of a positive finite value and the decimal exponent of the first.
// Far more digits than kept are taken, so that the half-up decision below sees the true digit.
void decimal_digits(double a, std::string& digits, int& exponent) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 24);
  digits.clear();
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  exponent = 0;
  if (p < res.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exponent);
}

}  // namespace

template <class T>
Text plain_number_text(T value) {
  constexpr int P = NumberTraits<T>::digits;
  if (!std::isfinite(value)) raise(err::kOverflow);
  if (value == 0) return " 0";
  Text out = value < 0 ? "-" : " ";
  std::string all;
  int x = 0;
  decimal_digits(std::fabs(static_cast<double>(value)), all, x);
  std::string keep = all.substr(0, P);
  if (all[static_cast<std::size_t>(P)] >= '5') {
    int k = P - 1;
    while (k >= 0 && keep[static_cast<std::size_t>(k)] == '9')
      keep[static_cast<std::size_t>(k--)] = '0';
    if (k < 0) {
      keep.insert(keep.begin(), '1');
      keep.pop_back();
      ++x;
    } else {
      ++keep[static_cast<std::size_t>(k)];
    }
  }
  while (keep.size() > 1 && keep.back() == '0') keep.pop_back();
  const int nd = static_cast<int>(keep.size());
  const int e = x - (nd - 1);  // exponent of the last kept digit
  if (std::abs(e) <= P && e + nd <= P) {
    if (x >= 0) {
      const int whole = x + 1;
      if (nd <= whole) {
        out.append(keep).append(static_cast<std::size_t>(whole - nd), '0');
      } else {
        out.append(keep, 0, static_cast<std::size_t>(whole))
            .append(1, '.')
            .append(keep, static_cast<std::size_t>(whole));
      }
    } else {
      out.append(1, '.').append(static_cast<std::size_t>(-x - 1), '0').append(keep);
    }
    return out;
  }
  out += keep[0];
  if (nd > 1) out.append(1, '.').append(keep, 1);
  out += NumberTraits<T>::exponent_letter;
  out += x < 0 ? '-' : '+';
  const int ax = std::abs(x);
  if (ax < 10) out += '0';
  out += std::to_string(ax);
  return out;
}

template Text plain_number_text<double>(double);
template Text plain_number_text<float>(float);

Text mark_negative(Text text) {
  const auto at = text.find('-');
  if (at != Text::npos) text[at] = kMark;
  return text;
}

Text unmark_negative(Text text) {
  const auto at = text.find(kMark);
  if (at != Text::npos) text[at] = '-';
  return text;
}

template <class T>
T apply_rounding(T value) {
  const T scaled = checked<T>(value * T(100));
  const T shifted = checked<T>(scaled + T(0.5));
  const T floored = std::floor(shifted);
  return checked<T>(floored / T(100));
}

template double apply_rounding<double>(double);
template float apply_rounding<float>(float);

}  // namespace weza::engine
