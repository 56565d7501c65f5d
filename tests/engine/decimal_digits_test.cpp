// The number text's digits come from an exact integer expansion where the value's is short and
// from printing otherwise; both must give the same 25 digits and exponent for every value, or
// the number text would change with the path taken.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/number_text.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;

void expect_same_digits(double a) {
  const DecimalDigits fast = decimal_digits(a);
  const DecimalDigits printed = printed_decimal_digits(a);
  EXPECT_EQ(std::string(fast.digits, DecimalDigits::kCount),
            std::string(printed.digits, DecimalDigits::kCount))
      << a;
  EXPECT_EQ(fast.exponent, printed.exponent) << a;
}

// Where the exact path ends: 25 digits exactly, one more, the 128-bit limit, the binary
// fractions whose expansions grow by a digit a halving, the ends of the double range.
TEST(DecimalDigits, AtTheEdgesOfTheExactPath) {
  for (int e = -1074; e <= 1023; ++e) {
    expect_same_digits(std::ldexp(1.0, e));
    expect_same_digits(std::ldexp(3.0, e));
    expect_same_digits(std::ldexp(9007199254740991.0, e - 52));  // 53 bits set
  }
  for (double a : {1.0, 0.5, 0.1, 1.0 / 3.0, 123.456, 9999999999999999.0, 1e22, 1e23, 1e25,
                   9671406556917033397649408.0, 19342813113834066795298816.0,
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::denorm_min(), 4194304.5, 0.9999999999999999}) {
    expect_same_digits(a);
  }
}

// Everyday results (sums of prices, halves and quarters), whole numbers of every size, and the
// single-precision values the small edition hands over.
TEST(DecimalDigits, ManyValuesAgree) {
  std::mt19937_64 rng(20240);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t b = rng();
    expect_same_digits(static_cast<double>(b % 10000000) / 8.0 + 0.25);
    expect_same_digits(static_cast<double>(b >> (b & 63)) + 1.0);
    expect_same_digits(static_cast<double>(b >> 20) / static_cast<double>(1u << (b & 31)));
    expect_same_digits(static_cast<double>(
        std::bit_cast<float>(static_cast<std::uint32_t>(b & 0x7F7FFFFFu) | 0x00800000u)));
    const double any = std::bit_cast<double>(b & 0x7FEFFFFFFFFFFFFFull);
    if (any > 0) expect_same_digits(any);
    if (HasFailure()) return;  // one value shown is enough
  }
}

}  // namespace
}  // namespace weza::test
