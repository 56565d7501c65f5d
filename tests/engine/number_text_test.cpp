// Number text, negative-number mark, rounding and number reading of both number types.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/number_text.hpp"
#include "engine/read_number.hpp"
#include "engine_fixture.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;

struct TextCase {
  double value;
  const char* as_double;
  const char* as_float;
};

TEST(NumberText, BothEditions) {
  const TextCase cases[] = {
      {8, " 8", " 8"},
      {-5, "-5", "-5"},
      {0, " 0", " 0"},
      {0.5, " .5", " .5"},
      {-0.25, "-.25", "-.25"},
      {0.000001, " .000001", " .000001"},
      {1e20, " 1D+20", " 1E+20"},
      {-1.5e-17, "-1.5D-17", "-1.5E-17"},
      {123456780, " 123456780", " 1.234568E+08"},
      {1234567890, " 1234567890", " 1.234568E+09"},
      {1.0 / 3.0, " .3333333333333333", " .3333333"},
      {0.1 + 0.2, " .3", " .3"},
      {1e100, " 1D+100", " 1E+100"},  // float column unused: beyond the type
      {1e15, " 1000000000000000", " 1E+15"},
      {1e16, " 1D+16", " 1E+16"},
      {1.0 / 30.0, " 3.333333333333333D-02", " 3.333334E-02"},  // float 1/30 is 0.0333333351
      {9999999.5, " 9999999.5", " 1E+07"},
      {2.5, " 2.5", " 2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(plain_number_text(c.value), c.as_double);
    if (std::fabs(c.value) < 1e38) {
      EXPECT_EQ(plain_number_text(static_cast<float>(c.value)), c.as_float);
    }
  }
}

// Numbers whose exact expansion has about as many digits as the edition keeps: those with no more
// are written from their exact digits, the others rounded half up from the long expansion. The
// cases sit on each side of that edge, of the 64-bit whole number and of the tiny numbers.
TEST(NumberText, ExactDigitsAtTheEdgeOfTheKeptDigits) {
  const TextCase cases[] = {
      {1234567890123456, " 1234567890123456", " 1.234568E+15"},             // 16 digits, float 7
      {9007199254740993.0, " 9007199254740992", " 9.007199E+15"},           // held as 2^53
      {1e15 + 0.5, " 1000000000000001", " 1E+15"},                          // 17 digits, a 5 behind
      {1e15 + 0.25, " 1000000000000000", " 1E+15"},                         // 18 digits, a 2 behind
      {4611686018427387904.0, " 4.611686018427388D+18", " 4.611686E+18"},   // 2^62
      {9223372036854775808.0, " 9.223372036854776D+18", " 9.223372E+18"},   // 2^63
      {18446744073709551616.0, " 1.844674407370955D+19", " 1.844674E+19"},  // 2^64
      {0.0625, " .0625", " .0625"},
      {9.5367431640625e-07, " 9.5367431640625D-07", " 9.536743E-07"},           // 2^-20, 14 digits
      {1.9073486328125e-06, " 1.9073486328125D-06", " 1.907349E-06"},           // 2^-19
      {9.31322574615478515625e-10, " 9.313225746154785D-10", " 9.313226E-10"},  // 2^-30
      {1.1102230246251565e-16, " 1.110223024625157D-16", " 1.110223E-16"},      // 2^-53
      {4.9406564584124654e-324, " 4.940656458412465D-324", " 0"},               // the least above 0
      {9999999999999999.0, " 1D+16", " 1E+16"},                                 // held as 10^16
      {999999.875, " 999999.875", " 999999.9"},
      {9999999.75, " 9999999.75", " 1E+07"},
      {-1024.5, "-1024.5", "-1024.5"},
      {1e22, " 1D+22", " 1E+22"},
      {123000, " 123000", " 123000"},
      {1.5e-5, " .000015", " .000015"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(plain_number_text(c.value), c.as_double);
    EXPECT_EQ(plain_number_text(static_cast<float>(c.value)), c.as_float);
  }
}

TEST(NumberText, FloatHalfwayRoundsUp) {
  // 4194304.5 is exact in single precision; the digit behind the seventh is a 5.
  EXPECT_EQ(plain_number_text(4194304.5f), " 4194305");
  EXPECT_EQ(plain_number_text(0.9999999999999999999), " 1");
}

TEST(NumberText, NegativeMarkReplacesTheFirstMinusOnly) {
  EXPECT_EQ(utf8(mark_negative("-5")), "─5");
  EXPECT_EQ(utf8(mark_negative(" 1.5D-17")), " 1.5D─17");
  EXPECT_EQ(utf8(mark_negative("-1.5D-17")), "─1.5D-17");
  EXPECT_EQ(unmark_negative(mark_negative("-5")), "-5");
  EXPECT_EQ(mark_negative(" 8"), " 8");
}

TEST(Rounding, HalvesGoUpTowardsPlusInfinity) {
  EXPECT_EQ(apply_rounding(2.125), 2.13);
  EXPECT_EQ(apply_rounding(-2.125), -2.12);
  // 2.345 is held a little below 2.345, but its product with 100 held in double is 234.5
  // exactly, so the rounding goes up; 1.005 stays below the half even after the product.
  EXPECT_EQ(apply_rounding(2.345), 2.35);
  EXPECT_EQ(apply_rounding(1.005), 1.0);
  EXPECT_EQ(apply_rounding(2.0 / 3.0), 0.67);
  EXPECT_EQ(apply_rounding(2.125f), 2.13f);
  EXPECT_EQ(apply_rounding(-2.125f), -2.12f);
  // In single precision 2.345 is held a little above, and the product rounds to 234.5 exactly.
  EXPECT_EQ(apply_rounding(2.345f), 2.35f);
  EXPECT_EQ(apply_rounding(1.005f), 1.01f);
  EXPECT_THROW(apply_rounding(1e307), Fault);
}

TEST(ReadNumber, Rules) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"3  5", 35},  {"12+", 12},      {"1,5", 1},     {".5", 0.5},    {"5.", 5},
      {"-5", -5},    {"- 5", -5},      {"+7", 7},      {"+-5", 0},     {"", 0},
      {"abc", 0},    {"=", 0},         {"1d3", 1000},  {"1D3", 1000},  {"2e-2", 0.02},
      {"2E+2", 200}, {"1E", 1},        {"&H1F", 31},   {"&h1f", 31},   {"&O17", 15},
      {"&X1", 0},    {"1\t2\n3", 123}, {"1.5.3", 1.5}, {"007", 7},     {"1E-400", 0},
      {"0.000", 0},  {" 1D+20", 1e20}, {"-.5", -0.5},  {"3 . 2", 3.2}, {"4.2\xFD =", 4.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_number<double>(c.text), c.value);
    EXPECT_EQ(read_number<float>(c.text), static_cast<float>(c.value));
  }
}

TEST(ReadNumber, TooLargeForTheTypeIsOverflow) {
  auto number_of = [](auto read) {
    try {
      read();
    } catch (const Fault& f) {
      return f.number;
    }
    return 0;
  };
  EXPECT_EQ(number_of([] { read_number<double>("1D400"); }), 6);
  EXPECT_EQ(number_of([] { read_number<double>(std::string(400, '9')); }), 6);
  EXPECT_EQ(number_of([] { read_number<float>("1E39"); }), 6);
  EXPECT_EQ(number_of([] { read_number<float>("&HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"); }), 6);
  EXPECT_EQ(read_number<float>("1E38"), 1e38f);
  EXPECT_EQ(number_of([] { read_number<double>("1E99999999999999999999"); }), 6);
}

TEST(ReadNumber, NumericReplies) {
  // One number, blanks around it but none inside and no control character; a reply without a
  // number (empty or blank) is none.
  for (const char* ok : {"5", " -2.5 ", "1E3", "&H10", ".5", "5.", "+7", "1D-3"}) {
    EXPECT_TRUE(is_numeric_reply(ok)) << ok;
  }
  for (const char* bad : {"abc", "5x", "1,5", "-", ".", "1 2x", "", "  ", "1 2", "- 5", "1E 3",
                          "& H10", "1\n", "1\n2", "\t1", "1\t", "5\x01"}) {
    EXPECT_FALSE(is_numeric_reply(bad)) << bad;
  }
}

TEST(ReadNumber, UnderflowIsANonzeroNumberThatReadsAsZero) {
  EXPECT_TRUE(underflows<double>("1e-400"));
  EXPECT_TRUE(underflows<float>("1e-50"));
  EXPECT_FALSE(underflows<double>("1e-50"));
  EXPECT_FALSE(underflows<double>("0"));
  EXPECT_FALSE(underflows<double>("0.000E-999"));
  EXPECT_FALSE(underflows<double>("&H0"));
  EXPECT_FALSE(underflows<double>("2.5"));
}

}  // namespace
}  // namespace weza::test
