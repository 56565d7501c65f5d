// Number text and rounding (see number_text.hpp).
#include "engine/number_text.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/number_type.hpp"
#include "engine/symbols.hpp"

namespace weza::engine {

namespace {

using Wide = unsigned __int128;

// "00" to "99", so that the digits are made two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> a{};
  for (int i = 0; i < 100; ++i) {
    a[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    a[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return a;
}();

// The decimal digits of low (none for 0) written backwards from end on; where they begin.
char* digits_before(std::uint64_t low, char* end) {
  char* p = end;
  while (low >= 100) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * (low % 100))], 2);
    low /= 100;
  }
  if (low >= 10) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * low)], 2);
  } else if (low > 0) {
    *--p = static_cast<char>('0' + low);
  }
  return p;
}

// Decimal digits of n (at most 39) into out; their count.
int write_decimal(Wide n, char* out) {
  char buf[40];
  char* const end = buf + sizeof buf;
  char* p = end;  // the digits are made from the last one on
  while (n > 0xFFFF'FFFF'FFFF'FFFFull) {
    // Nineteen digits at a time in 64 bits, where the division is cheap.
    constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000ull;
    std::uint64_t low = static_cast<std::uint64_t>(n % kChunk);
    n /= kChunk;
    for (int i = 0; i < 19; ++i) {
      *--p = static_cast<char>('0' + low % 10);
      low /= 10;
    }
  }
  p = digits_before(static_cast<std::uint64_t>(n), p);
  const auto len = static_cast<int>(end - p);
  std::memcpy(out, p, static_cast<std::size_t>(len));
  return len;
}

// A positive finite a as m * 2^e with m odd.
struct BinaryParts {
  std::uint64_t m;
  int e;
};
BinaryParts binary_parts(double a) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  const int zeros = std::countr_zero(m);
  return {m >> zeros, e + zeros};
}

// The exact expansion of a = m * 2^e, when m * 2^e (e >= 0) or m * 5^-e (e < 0) fits 128 bits and
// has at most 25 significant digits: then printing to 25 digits rounds nothing and shows exactly
// these digits. Whole numbers and the short binary fractions of everyday sums (.5, .25, .125)
// take this path; the rest are printed.
bool exact_digits(double a, DecimalDigits& out) {
  const auto [m, e] = binary_parts(a);
  Wide n = m;
  int shift = 0;  // value = n * 10^shift
  if (e >= 0) {
    if (std::bit_width(m) + e > 127) return false;
    n <<= e;
  } else {
    // 5^k takes a little over 7/3 bits a factor; a product plainly too long is not formed.
    if (std::bit_width(m) + (-e * 7) / 3 > 128) return false;
    constexpr Wide kLimit = ~Wide{0} / 5;
    for (int k = 0; k < -e; ++k) {
      if (n > kLimit) return false;
      n *= 5;
    }
    shift = e;
  }
  char all[40];
  const int len = write_decimal(n, all);
  constexpr int kCount = DecimalDigits::kCount;
  // Digits past the 25th must all be zeros; the digits kept are padded with zeros to 25.
  for (int i = kCount; i < len; ++i) {
    if (all[i] != '0') return false;
  }
  if (len >= kCount) {
    std::memcpy(out.digits, all, kCount);
  } else {
    std::memcpy(out.digits, all, static_cast<std::size_t>(len));
    std::memset(out.digits + len, '0', static_cast<std::size_t>(kCount - len));
  }
  out.exponent = len - 1 + shift;
  return true;
}

// The digits of a whose exact expansion has at most `most` significant digits and fits 64 bits
// as a whole number n with a = n * 10^shift: then the digits kept are exactly these, nothing is
// rounded, and the long expansion to 25 digits is not needed. Most results of everyday tasks
// (whole numbers and short binary fractions) take this path. Gives the count of digits, written
// at the end of room and without trailing zeros (0 when a takes the long way), where the first
// lies and its exponent.
constexpr int kDigitRoom = 20;  // the digits of any 64-bit whole number
int short_exact_digits(double a, int most, char (&room)[kDigitRoom], const char*& first_digit,
                       int& first_exponent) {
  const auto [m, e] = binary_parts(a);
  std::uint64_t n = m;
  int shift = 0;  // a = n * 10^shift
  if (e >= 0) {
    if (std::bit_width(m) + e > 63) return 0;
    n <<= e;
  } else {
    for (int k = 0; k < -e; ++k) {
      if (n > ~std::uint64_t{0} / 5) return 0;
      n *= 5;
    }
    shift = e;
  }
  while (n % 10 == 0) {
    n /= 10;
    ++shift;
  }
  const char* const first = digits_before(n, room + kDigitRoom);
  const auto len = static_cast<int>(room + kDigitRoom - first);
  if (len > most) return 0;
  first_digit = first;
  first_exponent = len - 1 + shift;
  return len;
}

}  // namespace

DecimalDigits printed_decimal_digits(double a) {
  DecimalDigits out{};
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific,
                                 DecimalDigits::kCount - 1);
  const char* p = buf;
  int n = 0;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && n < DecimalDigits::kCount) out.digits[n++] = *p;
  }
  out.exponent = 0;
  if (p < res.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, out.exponent);
  return out;
}

DecimalDigits decimal_digits(double a) {
  DecimalDigits out;
  if (exact_digits(a, out)) return out;
  return printed_decimal_digits(a);
}

// The P digits kept of a (not 0), rounded half up from the digits far beyond them, without their
// trailing zeros; their count, the exponent of the first in x.
template <int P>
int long_kept_digits(double a, char* keep, int& x) {
  // The digits are taken far beyond the P kept, so that the half-up decision sees the true digit.
  const DecimalDigits all = decimal_digits(a);
  x = all.exponent;
  std::memcpy(keep, all.digits, P);
  if (all.digits[P] >= '5') {
    int k = P - 1;
    while (k >= 0 && keep[k] == '9') keep[k--] = '0';
    if (k < 0) {
      keep[0] = '1';  // 9...9 rounds up to 10...0, one place further left
      ++x;
    } else {
      ++keep[k];
    }
  }
  // The kept digits without their trailing zeros, eight at a time where they are whole words of
  // zeros (on a little-endian machine the byte of the last digit is the word's highest).
  int nd = P;
  constexpr std::uint64_t kZeros = 0x3030303030303030u;
  bool found = false;
  if constexpr (P >= 9) {
    while (!found && nd >= 9) {
      std::uint64_t word;
      std::memcpy(&word, keep + nd - 8, 8);
      const std::uint64_t other = word ^ kZeros;
      if (other != 0) {
        const int zero_bits = std::endian::native == std::endian::little ? std::countl_zero(other)
                                                                         : std::countr_zero(other);
        nd -= zero_bits / 8;
        found = true;
      } else {
        nd -= 8;
      }
    }
  }
  while (!found && nd > 1 && keep[nd - 1] == '0') --nd;
  return nd;
}

template <class T>
int write_number_text(T value, char* out) {
  constexpr int P = NumberTraits<T>::digits;
  if (!std::isfinite(value)) throw_fault(err::kOverflow);
  if (value == 0) {
    out[0] = ' ';
    out[1] = '0';
    return 2;
  }
  const double magnitude = std::fabs(static_cast<double>(value));
  static_assert(P <= kDigitRoom);
  char room[kDigitRoom];
  const char* keep = room;
  int x = 0;
  int nd = short_exact_digits(magnitude, P, room, keep, x);
  if (nd == 0) {
    nd = long_kept_digits<P>(magnitude, room, x);
    keep = room;
  }
  // Sign, up to P digits, a point and either zeros or an exponent of up to 4 characters.
  static_assert(2 * P + 8 <= kNumberTextRoom);
  int n = 0;
  out[n++] = value < 0 ? '-' : ' ';
  auto put = [&](const char* from, int count) {
    std::memcpy(out + n, from, static_cast<std::size_t>(count));
    n += count;
  };
  auto repeat = [&](char c, int count) {
    std::memset(out + n, c, static_cast<std::size_t>(count));
    n += count;
  };
  const int e = x - (nd - 1);  // exponent of the last kept digit
  if (std::abs(e) <= P && e + nd <= P) {
    if (x >= 0) {
      const int whole = x + 1;
      if (nd <= whole) {
        put(keep, nd);
        repeat('0', whole - nd);
      } else {
        put(keep, whole);
        out[n++] = '.';
        put(keep + whole, nd - whole);
      }
    } else {
      out[n++] = '.';
      repeat('0', -x - 1);
      put(keep, nd);
    }
    return n;
  }
  out[n++] = keep[0];
  if (nd > 1) {
    out[n++] = '.';
    put(keep + 1, nd - 1);
  }
  out[n++] = NumberTraits<T>::exponent_letter;
  out[n++] = x < 0 ? '-' : '+';
  const int ax = std::abs(x);
  if (ax < 10) out[n++] = '0';
  return static_cast<int>(std::to_chars(out + n, out + kNumberTextRoom, ax).ptr - out);
}

template <class T>
Text plain_number_text(T value) {
  char out[kNumberTextRoom];
  return Text(out, static_cast<std::size_t>(write_number_text(value, out)));
}

template int write_number_text<double>(double, char*);
template int write_number_text<float>(float, char*);
template Text plain_number_text<double>(double);
template Text plain_number_text<float>(float);

Text mark_negative(Text text) {
  const auto at = text.find('-');
  if (at != Text::npos) text[at] = sym::kMark;
  return text;
}

Text unmark_negative(Text text) {
  const auto at = text.find(sym::kMark);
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
