// Random tasks as people write them, against an independent reading of the rules: numbers,
// symbols, functions, roots, brackets, signs, chains of powers, squares and roots and the four
// operators, each task built together with its value (or the error it must raise) by plain
// arithmetic in double, as the rules say it: a sign is the sign of the number or symbol behind
// it, functions and roots are taken first, powers, squares and roots from left to right on the
// value so far, products before sums. The engine of the double edition must give the same value
// bit for bit, or raise the same error.
//
// Left out, as older matters: a sign before a bracket (a bracket's negative value behind a sign
// reads as the sign twice), and bracket values whose number text does not read back as the same
// value (the text has 16 digits, and past them or in the exponent form the value changes).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine_fixture.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;

// A value or the error that computing it raised.
struct Value {
  double v = 0;
  int error = 0;
};

// The reading: each operation on values passes an error on and counts the errors it raises, so
// that a task with two of them (whose first the engine's order decides) can be left out.
class Reading {
 public:
  explicit Reading(unsigned seed) : rng_(seed) {}

  // A task text (UTF-8) and what it gives; false for a task that is left out.
  bool task(std::string& text, Value& value) {
    errors_ = 0;
    skipped_ = false;
    text = expr(0, value);
    text += "=";
    return !skipped_ && errors_ <= 1;
  }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  bool chance(int percent) { return pick(100) < percent; }

  Value fail(int error) {
    ++errors_;
    return {0, error};
  }
  Value checked(double x) {
    if (std::isnan(x)) return fail(5);
    if (std::isinf(x)) return fail(6);
    return {x, 0};
  }
  Value power(Value b, Value e) {
    if (b.error) return b;
    if (e.error) return e;
    if (b.v == 0 && e.v < 0) return fail(11);
    if (b.v < 0 && e.v != std::trunc(e.v)) return fail(5);
    return checked(std::pow(b.v, e.v));
  }
  Value root(Value a, Value d) {
    if (a.error) return a;
    if (d.error) return d;
    if (d.v == 0) return fail(11);
    if (a.v < 0) {
      if (d.v != std::trunc(d.v) || std::fmod(d.v, 2) == 0) return fail(5);
      const Value r = power({-a.v, 0}, {1 / d.v, 0});
      return r.error ? r : Value{-r.v, 0};
    }
    return power(a, {1 / d.v, 0});
  }
  Value square_root(double x) {
    if (x == 0) return fail(200);
    return {std::sqrt(x), 0};
  }
  Value apply(char f, Value x) {
    if (x.error) return x;
    return {f == 's' ? std::sin(x.v) : f == 'c' ? std::cos(x.v) : std::tan(x.v), 0};
  }

  std::string number(Value& value) {
    static const char* const kNumbers[] = {"0", "1", "2", "3", "8", ".5", "10", "27", "2.5", "4"};
    const std::string t = kNumbers[pick(10)];
    value = {std::strtod(t.c_str(), nullptr), 0};
    return t;
  }
  // The sheet of the test gives these values (see the fixture below).
  std::string symbol(Value& value) {
    static const struct {
      const char* text;
      double value;
    } kSymbols[] = {{"π", static_cast<double>(3.141593f)},
                    {"!", 5},
                    {"?", -3},
                    {"@", 7},
                    {"1ε", -5},
                    {"2ε", 2.5},
                    {"3ε", 7},
                    {"1╥", 4},
                    {"2╥", -2}};
    const auto& s = kSymbols[pick(9)];
    value = {s.value, 0};
    return s.text;
  }
  std::string bracket(int depth, Value& value) {
    const std::string inner = expr(depth + 1, value);
    if (!value.error && value.v != 0) {
      char text[40];
      std::snprintf(text, sizeof text, "%.16g", value.v);
      const double magnitude = std::fabs(value.v);
      if (magnitude < 0.1 || magnitude >= 1e6 || std::strtod(text, nullptr) != value.v)
        skipped_ = true;
    }
    return "(" + inner + ")";
  }
  std::string function(int depth, Value& value) {
    static const struct {
      const char* text;
      char f;
    } kFunctions[] = {{"α", 's'}, {"ß", 'c'}, {"Γ", 't'}};
    const auto& f = kFunctions[pick(3)];
    std::string argument;
    Value x;
    if (depth < 2 && chance(50)) {
      argument = bracket(depth, x);
    } else if (chance(30)) {
      argument = "-" + number(x);
      x.v = -x.v;
    } else {
      argument = number(x);
    }
    value = apply(f.f, x);
    return f.text + argument;
  }
  std::string primary(int depth, Value& value) {
    const int r = pick(100);
    if (r < 35) return number(value);
    if (r < 60) return symbol(value);
    if (r < 70) {
      const std::string t = number(value);
      value = square_root(value.v);
      return "√" + t;
    }
    if (r < 80) return function(depth, value);
    if (depth < 2) return bracket(depth, value);
    return number(value);
  }
  std::string exponent(int depth, Value& value) {
    const int r = pick(100);
    if (r < 40) return number(value);
    if (r < 55) return symbol(value);
    if (r < 62) {
      const std::string t = number(value);
      value = square_root(value.v);
      return "√" + t;
    }
    if (r < 80) {
      const std::string t = chance(50) ? number(value) : symbol(value);
      value.v = -value.v;
      return "-" + t;
    }
    if (depth < 2) return bracket(depth, value);
    return number(value);
  }
  std::string term(int depth, Value& value) {
    std::string t = primary(depth, value);
    if (chance(30) && t[0] != '(') {
      t = "-" + t;
      if (!value.error) value.v = -value.v;
    }
    for (int n = pick(4); n > 0; --n) {
      const int r = pick(100);
      Value e;
      if (r < 55) {
        t += "^" + exponent(depth, e);
        value = power(value, e);
      } else if (r < 75) {
        t += "²";
        if (!value.error) value = checked(value.v * value.v);
      } else {
        t += "∩" + exponent(depth, e);
        value = root(value, e);
      }
    }
    return t;
  }
  // Products and quotients first, then sums and differences, each from the left.
  std::string expr(int depth, Value& value) {
    std::string t = term(depth, value);
    Value sum{0, 0};
    char sum_op = 0;
    for (int n = pick(3); n > 0; --n) {
      const char op = "+-*/"[pick(4)];
      Value w;
      t += op;
      t += term(depth, w);
      if (op == '*' || op == '/') {
        if (value.error || w.error) {
          value = value.error ? value : w;
        } else if (op == '/' && w.v == 0) {
          value = fail(11);
        } else {
          value = checked(op == '*' ? value.v * w.v : value.v / w.v);
        }
        continue;
      }
      sum = add(sum, sum_op, value);
      sum_op = op;
      value = w;
    }
    value = add(sum, sum_op, value);
    return t;
  }
  Value add(Value sum, char op, Value term) {
    if (op == 0) return term;
    if (sum.error) return sum;
    if (term.error) return term;
    return checked(op == '+' ? sum.v + term.v : sum.v - term.v);
  }

  std::mt19937 rng_;
  int errors_ = 0;
  bool skipped_ = false;
};

// The task on an engine whose pass has the results -5, 2.5 and 7, the stored results 4 and -2,
// and the placeholders 5 and -3.
Value engine_value(const std::string& task) {
  Engine<double> engine;
  engine.reset_for_new_sheet();
  engine.state().begin_pass();
  engine.set_placeholder('!', "5");
  engine.set_placeholder('?', "-3");
  auto& st = engine.state();
  st.results[1] = "-5";
  st.results[2] = " 2.5";
  st.results[3] = " 7";
  st.result_number = 4;
  st.memory[1] = " 4";
  st.memory[2] = "-2";
  st.memory_number = 3;
  RecordingHost host;
  double value = 0;
  Text final_task;
  try {
    EXPECT_TRUE(engine.resolve(cp(task) + "  ", CalcOptions{}, host, value, final_task));
  } catch (const Fault& f) {
    return {0, f.number};
  }
  return {value, 0};
}

TEST(RulesReading, RandomTasksGiveWhatTheRulesSay) {
  Reading reading(20260126u);
  int compared = 0, errors = 0;
  constexpr int kTasks = 30000;
  for (int i = 0; i < kTasks; ++i) {
    std::string task;
    Value expected;
    if (!reading.task(task, expected)) continue;
    ++compared;
    errors += expected.error != 0;
    const Value got = engine_value(task);
    if (expected.error) {
      ASSERT_EQ(got.error, expected.error) << task << " gives " << got.v;
    } else {
      ASSERT_EQ(got.error, 0) << task << " should give " << expected.v;
      ASSERT_EQ(got.v, expected.v) << task;
    }
  }
  // Half the tasks and more are compared (the others have two errors or a bracket left out),
  // and a good share of them must fail.
  EXPECT_GT(compared, kTasks / 2);
  EXPECT_GT(errors, compared / 10);
}

}  // namespace
}  // namespace weza::test
