// The evaluation takes a shortcut for tasks of plain numbers and the four operators (one pass,
// and a fold without the tables where every segment holds a number). For every task it must give
// what the general table of segments gives: the same value bit for bit, or the same error.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "engine/evaluate.hpp"
#include "engine/symbols.hpp"
#include "engine_fixture.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;

// The error number (0 for none) and the value's bits.
template <class T>
std::pair<int, std::uint64_t> outcome(T (*evaluation)(std::string_view, CalcState<T>&, CalcHost&),
                                      const Text& task) {
  CalcState<T> state;
  RecordingHost host;
  return value_bits_or_error<T>([&] { return evaluation(task, state, host); });
}

template <class T>
void expect_same(const Text& task) {
  EXPECT_EQ(outcome<T>(&evaluate<T>, task), outcome<T>(&evaluate_by_table<T>, task))
      << "'" << utf8(task) << "' as " << (sizeof(T) == sizeof(double) ? "double" : "float");
}

void expect_same_in_both(const Text& task) {
  expect_same<double>(task);
  expect_same<float>(task);
}

// A factor of 10^15: twenty of them make 10^300, twenty-one are beyond the double range.
std::string power_of(int factors) {
  std::string out;
  for (int i = 0; i < factors; ++i) out += "999999999999999*";
  return out + "1";
}

TEST(PlainShortcut, AgreesWithTheTableOnTheCasesThatMatter) {
  const std::string near_max = power_of(20) + "*100000000";  // about 10^308
  const std::string cases[] = {
      "2+3*4=",
      "8/2/2=",
      "10-2-3=",
      "2*3-4*5+6/7=",
      "1-2*3*4/5-6=",
      "0*5=",
      "2*0+3=",
      "7/0=",
      "0/0=",
      "0/0*0=",
      "5+1/0=",
      "1/0-1/0=",
      // Values beyond the number type: in a product, in a sum only, and a sum beyond it
      // before a division by zero (the products are folded first, so that is error 11).
      power_of(21) + "=",
      power_of(21) + "*0=",
      near_max + "+" + near_max + "=",
      near_max + "+" + near_max + "+1/0=",
      near_max + "-" + near_max + "=",
      "1/" + power_of(21) + "=",
      // Segments without a number: a leading or doubled operator, operators at the end, and
      // the two "=" of a bracket's step text.
      "-5+3=",
      "3--5=",
      "3*-5=",
      "12/-4=",
      "*5=",
      "2*3*=",
      "2*3* =  =",
      "2+3 =  =",
      "2+3+=",
      "2-=",
      "=",
      " =",
      "3 = 4 =",
      "3 = 4 = 5",
      "1+2",
      // Numbers beyond the short path, points, commas, letters and blanks.
      "1234567890123456+1=",
      "0.000000000000000000000001*3=",
      "1.2.3+4=",
      "1,5+1=",
      "Brot 2.49*0 + Milch 1.19*2=",
      "1 2 3 * 4=",
      "007*2=",
      ".5+.5=",
      "5.+1=",
      // The negative-number mark between numbers and in front of one.
      "3\xC4"
      "5=",
      "\xC4"
      "5*2=",
      "8-\xC4"
      "3=",
      "2*\xC4"
      "3+1=",
  };
  for (const std::string& task : cases) expect_same_in_both(cp(task));
}

TEST(PlainShortcut, AgreesWithTheTableOnRandomTasks) {
  const std::string alphabet =
      std::string("0123456789012345678901234567890123456789") + "+-*/+-*/+-*/=.. ,ax" + sym::kMark;
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 40);
  for (int i = 0; i < 20000; ++i) {
    Text task;
    const int n = length(rng);
    for (int j = 0; j < n; ++j) task += alphabet[pick(rng)];
    if (rng() % 4 != 0) task += "=";
    if (rng() % 4 == 0) task += "  =";  // as a bracket's step text ends
    expect_same_in_both(task);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace weza::test
