// Random chains of plain numbers and the four operators against exact fraction arithmetic, in
// both editions: the engine's value lies within the rounding error its number type allows, and
// wherever that error cannot change the shown digits, the result text shows the exact value
// rounded to the edition's digits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/number_text.hpp"
#include "engine/number_type.hpp"
#include "engine_fixture.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;

using Big = __int128;

Big magnitude(Big x) {
  return x < 0 ? -x : x;
}

Big gcd(Big a, Big b) {
  a = magnitude(a);
  b = magnitude(b);
  while (b != 0) {
    const Big r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// A fraction in lowest terms with a positive denominator; the operations give nothing when a
// numerator or denominator would not fit (the chain is then left out).
struct Fraction {
  Big num = 0;
  Big den = 1;
};

Fraction reduced(Big num, Big den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const Big g = gcd(num, den);
  return Fraction{num / g, den / g};
}

std::optional<Fraction> times(const Fraction& a, const Fraction& b) {
  Big n, d;
  if (__builtin_mul_overflow(a.num, b.num, &n) || __builtin_mul_overflow(a.den, b.den, &d))
    return std::nullopt;
  return reduced(n, d);
}

std::optional<Fraction> divided(const Fraction& a, const Fraction& b) {
  return times(a, Fraction{b.den, b.num});
}

std::optional<Fraction> plus(const Fraction& a, const Fraction& b) {
  Big l, r, n, d;
  if (__builtin_mul_overflow(a.num, b.den, &l) || __builtin_mul_overflow(b.num, a.den, &r) ||
      __builtin_add_overflow(l, r, &n) || __builtin_mul_overflow(a.den, b.den, &d))
    return std::nullopt;
  return reduced(n, d);
}

// The digits of a fraction are found by long division, which multiplies remainders by 10.
constexpr Big kLargestDenominator = Big(1) << 120;

long double approx(const Fraction& f) {
  return static_cast<long double>(f.num) / static_cast<long double>(f.den);
}

// The first `count` significant decimal digits of a positive fraction (at least; all of the whole
// part) and the decimal exponent of the first.
struct ExactDigits {
  std::string digits;
  int exponent = 0;
};

ExactDigits significant_digits(const Fraction& f, int count) {
  ExactDigits out;
  Big whole = f.num / f.den;
  Big rest = f.num % f.den;
  std::string integer;
  for (; whole > 0; whole /= 10)
    integer.insert(integer.begin(), static_cast<char>('0' + whole % 10));
  out.exponent = static_cast<int>(integer.size()) - 1;
  out.digits = integer;
  while (static_cast<int>(out.digits.size()) < count) {
    rest *= 10;  // rest < den <= kLargestDenominator: no overflow
    const char d = static_cast<char>('0' + rest / f.den);
    rest %= f.den;
    if (out.digits.empty() && d == '0') {
      --out.exponent;
      continue;
    }
    out.digits += d;
  }
  return out;
}

// The exact value rounded to p significant digits, the last rounded up at a 5 or more as the
// number text rounds; trailing zeros dropped.
ExactDigits rounded(const ExactDigits& d, int p) {
  ExactDigits out{d.digits.substr(0, static_cast<std::size_t>(p)), d.exponent};
  if (d.digits[static_cast<std::size_t>(p)] >= '5') {
    int k = p - 1;
    while (k >= 0 && out.digits[static_cast<std::size_t>(k)] == '9')
      out.digits[static_cast<std::size_t>(k--)] = '0';
    if (k < 0) {
      out.digits.insert(out.digits.begin(), '1');
      out.digits.pop_back();
      ++out.exponent;
    } else {
      ++out.digits[static_cast<std::size_t>(k)];
    }
  }
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

// The digits and decimal exponent a number text shows: « 1234.5», «-.00012», « 1.5D-17».
struct ShownNumber {
  bool negative = false;
  ExactDigits value;
};

ShownNumber shown_number(const std::string& text) {
  ShownNumber out;
  out.negative = text[0] == '-';
  std::string mantissa = text.substr(1);
  int power = 0;
  const auto letter = mantissa.find_first_of("DE");
  if (letter != std::string::npos) {
    power = std::stoi(mantissa.substr(letter + 1));
    mantissa.resize(letter);
  }
  const auto point = mantissa.find('.');
  const int whole = static_cast<int>(point == std::string::npos ? mantissa.size() : point);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  const auto first = digits.find_first_not_of('0');
  out.value.exponent = whole - 1 - static_cast<int>(first) + power;
  out.value.digits = digits.substr(first);
  while (out.value.digits.size() > 1 && out.value.digits.back() == '0') out.value.digits.pop_back();
  return out;
}

struct Chain {
  std::string text;
  Fraction exact;
  long double error_bound = 0;  // how far the engine's value may lie from the exact one
};

// One operand: a whole number or one with a decimal; never zero.
Fraction random_operand(std::mt19937& rng, std::string& text) {
  const int tenths = 1 + static_cast<int>(rng() % 9999);
  if (rng() % 3 == 0) {
    text += std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    return reduced(tenths, 10);
  }
  text += std::to_string(tenths);
  return Fraction{tenths, 1};
}

// Whether the number type holds the fraction exactly: a denominator that is a power of two and
// a numerator of at most as many bits as the type's mantissa (the chains stay far inside the
// exponent range).
template <class T>
bool held_exactly(const Fraction& f) {
  if ((f.den & (f.den - 1)) != 0) return false;
  Big m = magnitude(f.num);
  if (m == 0) return true;
  while ((m & 1) == 0) m >>= 1;
  int bits = 0;
  for (; m > 0; m >>= 1) ++bits;
  return bits <= std::numeric_limits<T>::digits;
}

// A partial value: exact, and a bound of how far the engine's value of it may lie away, by the
// usual forward analysis of rounding to nearest (each operation rounds its result, computed from
// operands that are already off by their bounds, to within half a unit of the last place; a
// result the type holds exactly from exact operands is not rounded at all).
template <class T>
struct Partial {
  Fraction exact;
  long double error = 0;
};

template <class T>
std::optional<Partial<T>> rounded_result(const std::optional<Fraction>& exact,
                                         long double propagated) {
  if (!exact || exact->num == 0) return std::nullopt;
  const long double u = std::numeric_limits<T>::epsilon() / 2;
  const bool exact_result = propagated == 0 && held_exactly<T>(*exact);
  return Partial<T>{*exact,
                    propagated + (exact_result ? 0 : u * (std::fabs(approx(*exact)) + propagated))};
}

template <class T>
std::optional<Partial<T>> combine(const Partial<T>& a, char op, const Partial<T>& b) {
  const long double x = std::fabs(approx(a.exact)), y = std::fabs(approx(b.exact));
  switch (op) {
    case '*':
      return rounded_result<T>(times(a.exact, b.exact),
                               x * b.error + y * a.error + a.error * b.error);
    case '/':
      if (b.error >= y) return std::nullopt;
      return rounded_result<T>(divided(a.exact, b.exact),
                               (a.error + x / y * b.error) / (y - b.error));
    case '-':
      return rounded_result<T>(plus(a.exact, Fraction{-b.exact.num, b.exact.den}),
                               a.error + b.error);
    default:
      return rounded_result<T>(plus(a.exact, b.exact), a.error + b.error);
  }
}

// A random chain and its exact value with the usual precedence: products and quotients first,
// each from the left, then the terms summed from the left, as the engine folds them. Nothing for
// a chain with a zero partial value or one too large for the fractions.
template <class T>
std::optional<Chain> random_chain(std::mt19937& rng) {
  const int count = 2 + static_cast<int>(rng() % 7);
  const char* blank = rng() % 2 ? " " : "";
  std::vector<Partial<T>> operands;
  std::string ops;
  Chain chain;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      ops += "+-*/"[rng() % 4];
      chain.text += blank;
      chain.text += ops.back();
      chain.text += blank;
    }
    const auto read = rounded_result<T>(random_operand(rng, chain.text), 0);
    operands.push_back(*read);
  }
  chain.text += blank;
  chain.text += "=";

  std::optional<Partial<T>> sum;
  std::optional<Partial<T>> term = operands[0];
  char sign = '+';
  auto close_term = [&]() -> bool {
    sum = sum ? combine(*sum, sign, *term) : term;
    return sum.has_value();
  };
  for (int i = 1; i < count; ++i) {
    const char op = ops[static_cast<std::size_t>(i - 1)];
    const Partial<T>& x = operands[static_cast<std::size_t>(i)];
    if (op == '*' || op == '/') {
      term = combine(*term, op, x);
      if (!term) return std::nullopt;
      continue;
    }
    if (!close_term()) return std::nullopt;
    sign = op;
    term = x;
  }
  if (!close_term() || sum->exact.den > kLargestDenominator) return std::nullopt;
  chain.exact = sum->exact;
  chain.error_bound = 1.25L * sum->error + std::fabs(approx(sum->exact)) * 1e-18L;
  return chain;
}

// Whether a value within the bound of the exact one could show other digits: a point halfway
// between two shown values, or a power of ten, lies within the bound.
bool digits_may_differ(const Fraction& exact, long double bound, int p) {
  const long double r = std::fabs(approx(exact));
  const int e = static_cast<int>(std::floor(std::log10(r)));
  const long double unit = std::pow(10.0L, e - (p - 1));
  const long double below = std::floor(r / unit) * unit;
  for (long double half : {below - unit / 2, below + unit / 2, below + 3 * unit / 2}) {
    if (std::fabs(r - half) <= bound) return true;
  }
  for (int k = e; k <= e + 1; ++k) {
    if (std::fabs(r - std::pow(10.0L, k)) <= bound + unit) return true;
  }
  return false;
}

template <class T>
void chains_agree_with_fractions(unsigned seed, int chains) {
  constexpr int kDigits = NumberTraits<T>::digits;
  std::mt19937 rng(seed);
  int compared = 0, texts_compared = 0;
  for (int c = 0; c < chains; ++c) {
    const std::optional<Chain> chain = random_chain<T>(rng);
    if (!chain) continue;
    T value = 0;
    ASSERT_NO_THROW(resolve_task(chain->text + "  ", CalcOptions{}, value)) << chain->text;
    ++compared;
    const long double exact = approx(chain->exact);
    ASSERT_LE(std::fabs(static_cast<long double>(value) - exact), chain->error_bound)
        << chain->text << " gives " << value << ", exactly " << exact;
    if (digits_may_differ(chain->exact, chain->error_bound, kDigits)) continue;
    ++texts_compared;
    const Fraction positive{magnitude(chain->exact.num), chain->exact.den};
    const ExactDigits expected = rounded(significant_digits(positive, kDigits + 8), kDigits);
    const ShownNumber shown = shown_number(plain_number_text(value));
    ASSERT_EQ(shown.negative, chain->exact.num < 0) << chain->text;
    ASSERT_EQ(shown.value.digits, expected.digits)
        << chain->text << " shows " << plain_number_text(value);
    ASSERT_EQ(shown.value.exponent, expected.exponent)
        << chain->text << " shows " << plain_number_text(value);
  }
  // Most chains are compared; the double edition's 16 digits lie at the edge of its precision, so
  // only about a fifth of its results are far enough from a rounding point for the digit check.
  EXPECT_GT(compared, chains / 2);
  EXPECT_GT(texts_compared, compared / 10);
}

TEST(ExactChains, DoubleEdition) {
  chains_agree_with_fractions<double>(31u, 4000);
}

TEST(ExactChains, SingleEdition) {
  chains_agree_with_fractions<float>(32u, 4000);
}

}  // namespace
}  // namespace weza::test
