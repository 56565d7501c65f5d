// Random sheets thrown at both editions: every task ends in a value or in a numbered error of the
// error table, never in a crash, a hang or undefined behaviour (run under the sanitizers too).
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine_fixture.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;

// The characters the engine knows, weighted towards digits and operators, and some it does not.
const std::string kAlphabet =
    "0123456789012345678901234567890123456789+-*/=+-*/=()().,.!?@{}^^%# "
    "\x15\x92\xAC\xC4\xC4\xD0\xD2\xE0\xE1\xE2\xE3\xE7\xEE\xEF\xFB\xFB\xFD\xFF\"&"
    "HhOoDdEe\t\n\x01\x7F"
    "\xB3\xD9xyz";

template <class T>
void random_sheets(unsigned seed, int sheets) {
  const std::set<int> known = {5, 6, 9, 11, 200};
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 400);
  for (int s = 0; s < sheets; ++s) {
    SheetRun<T> run;
    run.options.rounding = rng() % 2 != 0 ? Rounding::On : Rounding::Off;
    run.options.wegdruck = rng() % 2 != 0 ? StepPrinting::On : StepPrinting::Off;
    const int n = length(rng);
    Text text;
    for (int i = 0; i < n; ++i) text += kAlphabet[pick(rng)];
    run.sheet.overwrite(81, text, text);
    // Two passes: the second starts after the first pass's errors, as F1 would.
    for (int pass = 0; pass < 2; ++pass) {
      const Next next = run.pass();
      EXPECT_TRUE(next == Next::EndOfCalculation || next == Next::MainLoop);
    }
    for (int f : run.faults) {
      EXPECT_TRUE(known.count(f)) << "error " << f << " for " << utf8(text);
    }
    // Every result is reported at an "=" of the calculation text, each task at the one it began.
    for (const auto& shown : run.host.shown) {
      ASSERT_GE(shown.equals_position, 1);
      ASSERT_LE(shown.equals_position, len(run.sheet.calc()));
      EXPECT_EQ(run.sheet.calc()[static_cast<std::size_t>(shown.equals_position - 1)], '=');
    }
    EXPECT_LE(run.host.shown.size(), run.host.started.size());
    EXPECT_EQ(run.sheet.result().size(), run.sheet.display().size());
  }
}

TEST(RandomSheets, DoubleEdition) {
  random_sheets<double>(20240601u, 1500);
}

TEST(RandomSheets, SingleEdition) {
  random_sheets<float>(20240602u, 1500);
}

// Dense tasks of numbers and operators only: long chains of pending values.
template <class T>
void operator_chains(unsigned seed) {
  std::mt19937 rng(seed);
  const std::string ops = "+-*/\xC4^\xFD\xFB\xEF\xAC";
  for (int s = 0; s < 3000; ++s) {
    Text task;
    const int terms = 1 + static_cast<int>(rng() % 12);
    for (int t = 0; t < terms; ++t) {
      if (rng() % 3) task += std::to_string(rng() % 1000);
      if (rng() % 4 == 0) task += ".5";
      task += ops[rng() % ops.size()];
    }
    task += "=  ";
    T value = 0;
    try {
      resolve_task(task, CalcOptions{}, value);
      EXPECT_TRUE(std::isfinite(value)) << utf8(task);
    } catch (const Fault& f) {
      EXPECT_TRUE(f.number == 5 || f.number == 6 || f.number == 11 || f.number == 200)
          << f.number << " for " << utf8(task);
    }
  }
}

TEST(RandomSheets, OperatorChainsBothEditions) {
  operator_chains<double>(7u);
  operator_chains<float>(8u);
}

}  // namespace
}  // namespace weza::test
