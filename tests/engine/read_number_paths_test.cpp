// Number reading takes a shortcut for short plain numbers and the full scan for the rest; for
// every text both must give the same value, bit for bit, or the same error.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "core/fault.hpp"
#include "engine/read_number.hpp"
#include "engine_fixture.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;

// The error number (0 for none) and the value's bits.
template <class T>
std::pair<int, std::uint64_t> outcome(T (*read)(std::string_view), const std::string& text) {
  return value_bits_or_error<T>([&] { return read(text); });
}

// Whether the text holds a number (-1 for an error).
template <class T>
int held(Operand<T> (*read)(std::string_view), const std::string& text) {
  try {
    return read(text).held ? 1 : 0;
  } catch (const Fault&) {
    return -1;
  }
}

template <class T>
void expect_both_read(const std::string& text) {
  EXPECT_EQ(outcome<T>(&read_number<T>, text), outcome<T>(&read_scanned_number<T>, text))
      << "'" << text << "' as " << (sizeof(T) == sizeof(double) ? "double" : "float");
  EXPECT_EQ(held<T>(&read_value<T>, text), held<T>(&read_scanned_value<T>, text))
      << "'" << text << "' as " << (sizeof(T) == sizeof(double) ? "double" : "float");
}

// A text holds a number when a digit was read, whatever its value; without one it reads as 0
// and holds none.
TEST(ReadNumberPaths, AZeroIsANumberAndNoDigitsIsNone) {
  struct Case {
    const char* text;
    bool held;
  };
  const Case cases[] = {{"0", true},
                        {"0.000", true},
                        {"-0", true},
                        {".0", true},
                        {"00=", true},
                        {"1E-400", true},
                        {"&H0", true},
                        {"", false},
                        {" ", false},
                        {"-", false},
                        {".", false},
                        {"E5", false},
                        {"&H", false},
                        {"*", false},
                        {"\xFB"
                         "9",
                         false}};
  for (const Case& c : cases) {
    EXPECT_EQ(read_value<double>(c.text).held, c.held) << "'" << c.text << "'";
    EXPECT_EQ(read_value<float>(c.text).held, c.held) << "'" << c.text << "'";
    EXPECT_EQ(read_scanned_value<double>(c.text).held, c.held) << "'" << c.text << "'";
  }
}

// Around the shortcut's limits: digit counts, fraction lengths, leading zeros, signs and
// blanks inside the number, what stops the reading.
TEST(ReadNumberPaths, AtTheLimitsOfTheShortcut) {
  const char* texts[] = {
      "",
      " ",
      "-",
      "- 0",
      "0",
      "-0",
      "000000000000000000012",
      "123456789012345",
      "1234567890123456",
      "12345678",
      "1234567",
      ".1234567",
      "0.0000000000001",  // 1E-13 in single precision: the power of ten is not exact
      ".00000000015839",
      "0.00000000000000000000001",
      "0.0000000000000000000001",
      "1.0000000000000000000000",
      "9999999999999999999999",
      "- 1 2 . 5 0",
      "+7.25*",
      "12..5",
      "3E2",
      "3 d-2",
      "0E400",
      "1E400",
      ".E3",
      "&H1F",
      "-&O17",
      "7&",
      "\t8\n9",
      "5%",
      "1.5=",
  };
  for (const char* t : texts) {
    expect_both_read<double>(t);
    expect_both_read<float>(t);
  }
}

TEST(ReadNumberPaths, RandomTextsAgree) {
  std::mt19937 rng(7);
  const std::string alphabet = "0123456789012345678901234567890123456789 ..-+eEdD&Hh*=%";
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    const int length = static_cast<int>(rng() % 28);
    for (int k = 0; k < length; ++k) text += alphabet[rng() % alphabet.size()];
    expect_both_read<double>(text);
    expect_both_read<float>(text);
    if (HasFailure()) return;  // one text shown is enough
  }
}

// Reading with some characters taken as blanks is reading the text with those characters
// blanked: letters, "&" and the exponent letters among them, as the evaluation cleans a task.
const std::string kIgnoredChars = "&HhEeDdxa%";

const std::array<bool, 256>& ignored_table() {
  static const std::array<bool, 256> table = [] {
    std::array<bool, 256> a{};
    for (char c : kIgnoredChars) a[static_cast<unsigned char>(c)] = true;
    return a;
  }();
  return table;
}

double read_ignoring(std::string_view text) {
  return read_number_ignoring<double>(text, ignored_table());
}

TEST(ReadNumberPaths, IgnoredCharactersReadAsBlanks) {
  std::mt19937 rng(11);
  const std::string alphabet = "0123456789012345678901234567890123456789 ..-+" + kIgnoredChars;
  for (int i = 0; i < 50000; ++i) {
    std::string text;
    const int length = static_cast<int>(rng() % 24);
    for (int k = 0; k < length; ++k) text += alphabet[rng() % alphabet.size()];
    std::string blanked = text;
    for (char& c : blanked)
      if (ignored_table()[static_cast<unsigned char>(c)]) c = ' ';
    EXPECT_EQ(outcome<double>(&read_ignoring, text), outcome<double>(&read_number<double>, blanked))
        << "'" << text << "'";
    if (HasFailure()) return;  // one text shown is enough
  }
}

}  // namespace
}  // namespace weza::test
