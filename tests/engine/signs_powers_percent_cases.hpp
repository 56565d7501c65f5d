// The second round of the arithmetic: a sign before a symbol, powers from left to right, roots
// of negative numbers and of negative degree, compound interest with negative parts, a square
// after a function of a bracket, percent after each operator. The measured rows with their
// neighbours, and every symbol with a sign in every place; one table for the engine, for wezcalc
// and for the program on the headless front, in both editions.
#pragma once

#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/cp437.hpp"
#include "engine/number_text.hpp"
#include "task_case.hpp"

namespace weza::test {

// Each row holds a case name, the tasks run before it, the task itself, the texts for ! and ?, and
// the result in the double and in the single edition. A positive result starts with a blank, a
// negative one with the mark "─", and a fraction has no zero before its point. The last column is
// filled in only where the double text has more than seven significant digits. A task that must
// fail has its error as the result: 11 for a division by zero, also inside 0^-1 or 8∩0, 5 for
// (0-8)^.5, 6 for an overflow such as 10^400.
inline const std::vector<TaskCase>& measured_arithmetic_cases() {
  // The sign belongs to the number behind it before a power is taken: -2^2^3 is (-2)^2 = 4, then
  // 4^3 = 64. In 0-8∩3 the minus is a difference instead, 0 - 2. Percent behind plus or minus is a
  // share of the left side, so 200+5% is 200 + 10; elsewhere it is a plain hundredth, so 200/5% is
  // 200 / .05 = 4000. Interest follows capital * (1 + rate/100)^years: 1000{-10}-1 is 1000 / .9 =
  // 1111.11, and 1000{-100}-1 divides by zero, hence error 11.
  static const std::vector<TaskCase> cases = {
      // The rows the arithmetic was measured with, one by one.
      {"MinusPi", {}, "-π =", nullptr, nullptr, "─3.141592979431152", "─3.141593"},
      {"MinusRoot", {}, "-√4 =", nullptr, nullptr, "─2", nullptr},
      {"TimesMinusSine", {}, "5*-α1 =", nullptr, nullptr, "─4.207354924039483", "─4.207355"},
      {"MinusPrevious", {"7 ="}, "-@ =", nullptr, nullptr, "─7", nullptr},
      {"MinusBang", {}, "-!=", "5", nullptr, "─5", nullptr},
      {"MinusNthResult", {"7 ="}, "-1ε =", nullptr, nullptr, "─7", nullptr},
      {"PiAsExponent", {}, "2^π =", nullptr, nullptr, " 8.824979820250876", " 8.82498"},
      {"RootAsExponent", {}, "2^√4 =", nullptr, nullptr, " 4", nullptr},
      {"BangAsExponent", {}, "3^! =", nullptr, nullptr, " 3", nullptr},
      {"RootBeforePower", {}, "√4^2 =", nullptr, nullptr, " 4", nullptr},
      {"PowersLeftToRight", {}, "2^3^2 =", nullptr, nullptr, " 64", nullptr},
      {"PowerAfterNegativeExponent", {}, "2^-3^2 =", nullptr, nullptr, " .015625", nullptr},
      {"PowerAfterBracketExponent", {}, "2^(0-3)^2 =", nullptr, nullptr, " .015625", nullptr},
      {"OddRootOfMinus", {}, "-8∩3 =", nullptr, nullptr, "─2", nullptr},
      {"OddRootOfNegativeBracket", {}, "(0-8)∩3 =", nullptr, nullptr, "─2", nullptr},
      {"NegativeDegree", {}, "8∩-3 =", nullptr, nullptr, " .5", nullptr},
      {"NegativeBracketDegree", {}, "8∩(0-3) =", nullptr, nullptr, " .5", nullptr},
      {"NegativeRate", {}, "1000{-10}1 =", nullptr, nullptr, " 900", nullptr},
      {"NegativeBracketYears",
       {},
       "100{5}(0-2) =",
       nullptr,
       nullptr,
       " 90.70294784580499",
       " 90.70295"},
      {"SquareOfSineOfBracket",
       {},
       "α(0-1)² =",
       nullptr,
       nullptr,
       " .7080734182735712",
       " .7080734"},
      {"PercentAfterTimes", {}, "200*5% =", nullptr, nullptr, " 10", nullptr},
      {"PercentAfterBy", {}, "200/5% =", nullptr, nullptr, " 4000", nullptr},
      {"PercentAtTheStart", {}, "50% =", nullptr, nullptr, " .5", nullptr},
      // A sign before a function of a negative number, and a square or power of the function of a
      // bracket.
      {"SineOfMinus", {}, "α-1 =", nullptr, nullptr, "─.8414709848078965", "─.841471"},
      {"MinusSineOfMinus", {}, "-α-1 =", nullptr, nullptr, " .8414709848078965", " .841471"},
      {"TimesMinusSineOfMinus",
       {},
       "5*-α-1 =",
       nullptr,
       nullptr,
       " 4.207354924039483",
       " 4.207355"},
      {"ByMinusCosineOfMinus", {}, "1/-ß-1 =", nullptr, nullptr, "─1.850815717680925", "─1.850816"},
      {"SineOfMinusPi", {}, "α-π =", nullptr, nullptr, " 3.258413591052816D─07", " 3.258414E─07"},
      {"MinusSineOfBracket", {}, "-α(0-1) =", nullptr, nullptr, " .8414709848078965", " .841471"},
      {"PowerOfSineOfBracket",
       {},
       "α(0-1)^2 =",
       nullptr,
       nullptr,
       " .7080734182735712",
       " .7080734"},
      {"SquareOfCosineOfBracket",
       {},
       "ß(0-1)² =",
       nullptr,
       nullptr,
       " .2919265817264289",
       " .2919266"},
      {"CubeOfTangentOfBracket",
       {},
       "Γ(0-1)^3 =",
       nullptr,
       nullptr,
       "─3.777521747832757",
       "─3.777522"},
      {"SquareOfSine", {}, "α1² =", nullptr, nullptr, " .7080734182735712", " .7080734"},
      // Chains of two and three powers, with negative, bracket and symbol exponents.
      {"ThreePowers", {}, "2^3^2^2 =", nullptr, nullptr, " 4096", nullptr},
      {"NegativeThenPositive", {}, "2^-1^2 =", nullptr, nullptr, " .25", nullptr},
      {"NegativeThenNegative", {}, "2^-1^-2 =", nullptr, nullptr, " 4", nullptr},
      {"BracketThenBracket", {}, "2^(0-1)^(0-2) =", nullptr, nullptr, " 4", nullptr},
      {"PositiveBracketExponent", {}, "2^(1+1)^3 =", nullptr, nullptr, " 64", nullptr},
      {"PositiveThenNegative", {}, "2^2^-1 =", nullptr, nullptr, " .25", nullptr},
      {"MinusBaseTwoPowers", {}, "-2^2^3 =", nullptr, nullptr, " 64", nullptr},
      {"MinusBaseOddThenEven", {}, "-2^3^2 =", nullptr, nullptr, " 64", nullptr},
      {"NegativeBracketBase", {}, "(0-2)^3^2 =", nullptr, nullptr, " 64", nullptr},
      {"NegativeBracketBaseOdd", {}, "(0-2)^3^3 =", nullptr, nullptr, "─512", nullptr},
      {"HalfThenCube", {}, "4^.5^3 =", nullptr, nullptr, " 8", nullptr},
      {"PowerThenSquare", {}, "2^3² =", nullptr, nullptr, " 64", nullptr},
      {"SquareThenPower", {}, "3²^2 =", nullptr, nullptr, " 81", nullptr},
      {"RootThenHalf", {}, "√16^.5 =", nullptr, nullptr, " 2", nullptr},
      {"RootExponentThenPower", {}, "2^√4^2 =", nullptr, nullptr, " 16", nullptr},
      {"ChainInAProduct", {}, "2*3^2^2 =", nullptr, nullptr, " 162", nullptr},
      {"ChainInADifference", {}, "100-2^3^2 =", nullptr, nullptr, " 36", nullptr},
      {"BangExponentThenSquare", {}, "2^!^2 =", "3", nullptr, " 64", nullptr},
      {"MinusPiExponent", {}, "2^-π =", nullptr, nullptr, " .1133147067039494", " .1133147"},
      {"MarkPiExponent", {}, "2^─π =", nullptr, nullptr, " .1133147067039494", " .1133147"},
      {"MinusRootExponent", {}, "2^-√4 =", nullptr, nullptr, " .25", nullptr},
      {"MinusBangExponent", {}, "2^-! =", "3", nullptr, " .125", nullptr},
      {"QueryExponent", {}, "2^? =", nullptr, "-3", " .125", nullptr},
      {"MinusQueryExponent", {}, "2^-? =", nullptr, "-3", " 8", nullptr},
      {"PreviousExponent", {"7 ="}, "2^@ =", nullptr, nullptr, " 128", nullptr},
      {"MinusNthExponent", {"7 ="}, "2^-1ε =", nullptr, nullptr, " .0078125", nullptr},
      {"RecalledExponent", {"3╨ ="}, "2^1╥ =", nullptr, nullptr, " 8", nullptr},
      {"RootOfPreviousExponent", {"0+1 ="}, "2^√@ =", nullptr, nullptr, " 2", nullptr},
      {"PiBaseThenPower", {}, "π^2^2 =", nullptr, nullptr, " 97.40913144651806", " 97.40913"},
      {"BracketExponentAfterPower", {}, "2^3^(0-1) =", nullptr, nullptr, " .125", nullptr},
      {"TimesNegativePower", {}, "5*-2^-3 =", nullptr, nullptr, "─.625", nullptr},
      {"ByNegativePower", {}, "8/-2^-3 =", nullptr, nullptr, "─64", nullptr},
      {"ZeroToAChain", {}, "0^2^3 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroChainWithNegativeExponent", {}, "0^-1^2 =", nullptr, nullptr, "error 11", nullptr},
      {"NegativeBaseHalfExponentInAChain", {}, "(0-8)^2^.5 =", nullptr, nullptr, " 8", nullptr},
      {"NegativeBaseHalfFirst", {}, "(0-8)^.5^2 =", nullptr, nullptr, "error 5", nullptr},
      {"ChainOverflow", {}, "10^20^20 =", nullptr, nullptr, "error 6", nullptr},
      {"NegativeBaseOverflow", {}, "(0-10)^400 =", nullptr, nullptr, "error 6", nullptr},
      {"NegativeBaseOddOverflow", {}, "(0-10)^401 =", nullptr, nullptr, "error 6", nullptr},
      // Roots of degree 1, 2, 3, -3, 0.5 and 0 of positive, negative and zero numbers.
      {"EightFirstRoot", {}, "8∩1 =", nullptr, nullptr, " 8", nullptr},
      {"EightSquareRoot", {}, "8∩2 =", nullptr, nullptr, " 2.82842712474619", " 2.828427"},
      {"EightCubeRoot", {}, "8∩3 =", nullptr, nullptr, " 2", nullptr},
      {"EightMinusThirdRoot", {}, "8∩-3 =", nullptr, nullptr, " .5", nullptr},
      {"EightHalfRoot", {}, "8∩.5 =", nullptr, nullptr, " 64", nullptr},
      {"EightZerothRoot", {}, "8∩0 =", nullptr, nullptr, "error 11", nullptr},
      {"MinusEightFirstRoot", {}, "-8∩1 =", nullptr, nullptr, "─8", nullptr},
      {"MinusEightSquareRoot", {}, "-8∩2 =", nullptr, nullptr, "error 5", nullptr},
      {"MinusEightCubeRoot", {}, "-8∩3 =", nullptr, nullptr, "─2", nullptr},
      {"MinusEightMinusThirdRoot", {}, "-8∩-3 =", nullptr, nullptr, "─.5", nullptr},
      {"MinusEightHalfRoot", {}, "-8∩.5 =", nullptr, nullptr, "error 5", nullptr},
      {"MinusEightZerothRoot", {}, "-8∩0 =", nullptr, nullptr, "error 11", nullptr},
      {"NegativeBracketFirstRoot", {}, "(0-8)∩1 =", nullptr, nullptr, "─8", nullptr},
      {"NegativeBracketSquareRoot", {}, "(0-8)∩2 =", nullptr, nullptr, "error 5", nullptr},
      {"NegativeBracketCubeRoot", {}, "(0-8)∩3 =", nullptr, nullptr, "─2", nullptr},
      {"NegativeBracketMinusThirdRoot", {}, "(0-8)∩-3 =", nullptr, nullptr, "─.5", nullptr},
      {"NegativeBracketHalfRoot", {}, "(0-8)∩.5 =", nullptr, nullptr, "error 5", nullptr},
      {"NegativeBracketZerothRoot", {}, "(0-8)∩0 =", nullptr, nullptr, "error 11", nullptr},
      {"ZeroFirstRoot", {}, "0∩1 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroSquareRoot", {}, "0∩2 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroCubeRoot", {}, "0∩3 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroMinusThirdRoot", {}, "0∩-3 =", nullptr, nullptr, "error 11", nullptr},
      {"ZeroHalfRoot", {}, "0∩.5 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroZerothRoot", {}, "0∩0 =", nullptr, nullptr, "error 11", nullptr},
      {"NegativeBracketNegativeBracketDegree",
       {},
       "(0-8)∩(0-3) =",
       nullptr,
       nullptr,
       "─.5",
       nullptr},
      {"ZeroDegreeFromABracket", {}, "8∩(1-1) =", nullptr, nullptr, "error 11", nullptr},
      {"RootOfTheMinusSide", {}, "0-8∩3 =", nullptr, nullptr, "─2", nullptr},
      // Compound interest with each part negative or zero.
      {"NegativeRateAndYears",
       {},
       "1000{-10}-1 =",
       nullptr,
       nullptr,
       " 1111.111111111111",
       " 1111.111"},
      {"NegativeYears", {}, "1000{10}-1 =", nullptr, nullptr, " 909.090909090909", " 909.0909"},
      {"NegativeCapitalAndRate", {}, "(0-1000){-10}1 =", nullptr, nullptr, "─900", nullptr},
      {"AllNegative",
       {},
       "(0-1000){-10}(0-1) =",
       nullptr,
       nullptr,
       "─1111.111111111111",
       "─1111.111"},
      {"MinusCapital", {}, "-100{5}2 =", nullptr, nullptr, "─110.25", nullptr},
      {"BracketRate", {}, "100{(0-5)}2 =", nullptr, nullptr, " 90.25", nullptr},
      {"NegativeRateBracketYears",
       {},
       "100{-5}(0-2) =",
       nullptr,
       nullptr,
       " 110.803324099723",
       " 110.8033"},
      {"ZeroCapital", {}, "0{5}2 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroRate", {}, "1000{0}5 =", nullptr, nullptr, " 1000", nullptr},
      {"ZeroYears", {}, "1000{5}0 =", nullptr, nullptr, " 1000", nullptr},
      {"TotalLoss", {}, "1000{-100}2 =", nullptr, nullptr, " 0", nullptr},
      {"TotalLossBackInTime", {}, "1000{-100}-1 =", nullptr, nullptr, "error 11", nullptr},
      {"RateBelowMinusHundred", {}, "1000{-200}2 =", nullptr, nullptr, " 1000", nullptr},
      {"RateBelowMinusHundredOdd", {}, "1000{-200}3 =", nullptr, nullptr, "─1000", nullptr},
      {"RateBelowMinusHundredPartYear", {}, "1000{-200}.5 =", nullptr, nullptr, "error 5", nullptr},
      {"NegativeInterestInASum", {}, "1000{-10}1 + 5 =", nullptr, nullptr, " 905", nullptr},
      {"InterestMinusNumber",
       {},
       "1000{5}10-1000 =",
       nullptr,
       nullptr,
       " 628.894626777442",
       " 628.8947"},
      // Percent after each operator and at the start of a task.
      {"PercentAfterPlus", {}, "200+5% =", nullptr, nullptr, " 210", nullptr},
      {"PercentAfterMinus", {}, "200-5% =", nullptr, nullptr, " 190", nullptr},
      {"PercentAfterTimesMinus", {}, "200*-5% =", nullptr, nullptr, "─10", nullptr},
      {"PercentAfterByMinus", {}, "200/-5% =", nullptr, nullptr, "─4000", nullptr},
      {"PercentAfterPlusMinus", {}, "200+-5% =", nullptr, nullptr, " 190", nullptr},
      {"PercentAfterMinusMinus", {}, "200--5% =", nullptr, nullptr, " 210", nullptr},
      {"PercentAfterTimesMark", {}, "200*─5% =", nullptr, nullptr, "─10", nullptr},
      {"PercentAfterMinusMark", {}, "100-─10% =", nullptr, nullptr, " 110", nullptr},
      {"PercentOnItsOwn", {}, "5% =", nullptr, nullptr, " .05", nullptr},
      {"MinusPercentAtTheStart", {}, "-10% =", nullptr, nullptr, "─.1", nullptr},
      {"NegativeBracketPercent", {}, "(0-5)% =", nullptr, nullptr, "─.05", nullptr},
      {"PercentInABracket", {}, "200*(5%) =", nullptr, nullptr, " 10", nullptr},
      {"PercentOfPrevious", {"7 ="}, "@ + 10% =", nullptr, nullptr, " 7.7", nullptr},
      {"PercentOfPlaceholder", {}, "! + ?% =", "200", "19", " 238", nullptr},
      {"PercentOfARoot", {}, "√4 - 50% =", nullptr, nullptr, " 1", nullptr},
      {"PercentTimesPercent", {}, "50%*50% =", nullptr, nullptr, " .25", nullptr},
      {"PercentFromTheKeyHelp", {}, "8 + 10.1% =", nullptr, nullptr, " 8.808", nullptr},
      {"MinusNegativePercent", {}, "100 - -10% =", nullptr, nullptr, " 110", nullptr},
      {"Discount", {}, "10 - 5% =", nullptr, nullptr, " 9.5", nullptr},
  };
  return cases;
}

// A symbol with a sign before it, in each place a sign can stand: the symbol's value takes the
// sign. The sheet before the task gives @, 1ε, 1╥ and Æ the value 7; ! is 5 and ? is -3.
struct SignedSymbol {
  // First half of the case name; it must differ from the other symbols' names, or two cases would
  // share one.
  const char* name;
  // The symbol as typed, without a sign. A text may begin with a digit of its own, as 1ε does: in
  // "5-1ε" the 1 selects the result, so the task is 5 - 7 and not 5 - 1.
  const char* text;
  double value;  // as the double edition holds it; the single edition holds it as float
};

inline const SignedSymbol kSignedSymbols[] = {
    {"Pi", "π", static_cast<double>(3.141593f)},
    {"Root", "√4", 2},
    {"Sine", "α1", std::sin(1.0)},
    {"Cosine", "ß1", std::cos(1.0)},
    {"Tangent", "Γ1", std::tan(1.0)},
    {"Previous", "@", 7},
    {"NthResult", "1ε", 7},
    {"Recalled", "1╥", 7},
    {"Bang", "!", 5},
    {"Query", "?", -3},
    {"Sum", "Æ", 7},
};

// The places: the text before and behind the symbol's, and what the task gives of the symbol's
// value v in the number type, each operation rounded to it as the engine rounds it.
enum class Gives {
  V,
  MinusV,
  FivePlusMinusV,
  FiveMinusMinusV,
  FiveTimesMinusV,
  FiveByMinusV,
  // The sign is taken before the square: for 7 this is (-7)*(-7) = 49, where squaring first would
  // give -49.
  MinusVSquared,
  TwoToTheMinusV,
  // The only place where the minus is an operator between two values and not a sign; for ? it
  // gives 5 - (-3) = 8.
  FiveMinusV
};

// The task is before + symbol text + behind, joined without blanks. So a bracket opened in the
// first part has to be closed in the last, which also brings the "=". Nothing derives the expected
// value from these texts: gives must be chosen to match them.
struct SignPlace {
  const char* name;
  const char* before;
  const char* behind;
  Gives gives;
};

// With a symbol worth 7, "5+-" gives -2, "5--" gives 12, "5*-" gives -35 and "2^-" gives .0078125.
// The ASCII minus and the mark "─" expect the same value, and so do the bracketed places and their
// open counterparts. A new row adds one case for each symbol.
inline const SignPlace kSignPlaces[] = {
    // Without a sign nothing changes, and a minus between two values stays a difference.
    {"Alone", "", " =", Gives::V},
    {"Subtracted", "5-", " =", Gives::FiveMinusV},
    {"AtTheStart", "-", " =", Gives::MinusV},
    {"AfterTheMark", "─", " =", Gives::MinusV},
    {"AfterPlus", "5+-", " =", Gives::FivePlusMinusV},
    {"AfterMinus", "5--", " =", Gives::FiveMinusMinusV},
    {"AfterTimes", "5*-", " =", Gives::FiveTimesMinusV},
    {"AfterBy", "5/-", " =", Gives::FiveByMinusV},
    {"InABracket", "(-", ") =", Gives::MinusV},
    {"AfterTimesInABracket", "(5*-", ") =", Gives::FiveTimesMinusV},
    {"Squared", "-", "² =", Gives::MinusVSquared},
    {"AsAnExponent", "2^-", " =", Gives::TwoToTheMinusV},
};

// Repeats the engine's arithmetic in T, so that the last bits, and with them the printed digits,
// agree in both editions. Negating is exact; the rounding comes from the one operation that
// follows it.
template <class T>
T signed_symbol_value(Gives gives, T v) {
  // Typed as T to keep the float sums, products and quotients in float; a literal 5.0 would lift
  // them to double.
  const T five = 5;
  switch (gives) {
    case Gives::V:
      return v;
    case Gives::MinusV:
      return -v;
    case Gives::FivePlusMinusV:
      return five + -v;
    case Gives::FiveMinusMinusV:
      return five - -v;
    case Gives::FiveTimesMinusV:
      return -v * five;
    case Gives::FiveByMinusV:
      // Needs a value other than zero, which holds for all symbols in the table. For 7 it is
      // -.714285..., rounded once to T.
      return five / -v;
    case Gives::MinusVSquared:
      // The product is formed in double and narrowed once. Two floats of 24 bits multiply exactly
      // in the 53 bits of a double, so the single edition's value is rounded only by the outer
      // cast.
      return static_cast<T>(static_cast<double>(-v) * static_cast<double>(-v));
    case Gives::TwoToTheMinusV:
      // The power is taken in double for both editions and only its result is narrowed. For ? the
      // exponent is -(-3) = 3 and the result 8.
      return static_cast<T>(std::pow(2.0, static_cast<double>(-v)));
    case Gives::FiveMinusV:
      return five - v;
  }
  // Reached only by a value that is none of the enumerators, as each case above returns; it gives
  // the function a defined result on that path too.
  return v;
}

// The result text of the value, as the sheet shows it.
template <class T>
std::string signed_symbol_text(Gives gives, double value) {
  // The value is narrowed to T before the arithmetic, not after it: the single edition works on
  // sin(1) already rounded to float. The result then takes the engine's own path to a text, digits
  // first, then the negative mark, then UTF-8. These cases therefore test the arithmetic, while
  // the literal texts of the measured table pin down the format.
  return cp437::to_utf8(engine::mark_negative(
      engine::plain_number_text(signed_symbol_value(gives, static_cast<T>(value)))));
}

inline const std::vector<TaskCase>& signed_symbol_cases() {
  // The cases hold bare pointers into these strings, so the strings must stay where they are. A
  // deque never moves its elements when it grows at the end; a vector would, and the pointers into
  // short strings would dangle. It is declared before the cases so that it is built first and
  // destroyed last. Do not change or remove a string once its pointer is handed out.
  static std::deque<std::string> texts;  // the cases' names and results, for the life of the tests
  // Built once, on the first call; later calls return the same table, so texts is never filled
  // twice.
  static const std::vector<TaskCase> cases = [] {
    std::vector<TaskCase> out;
    // Stores the text for good and returns its pointer. It needs no capture because texts is
    // static.
    const auto keep = [](std::string text) { return texts.emplace_back(std::move(text)).c_str(); };
    for (const SignedSymbol& symbol : kSignedSymbols) {
      for (const SignPlace& place : kSignPlaces) {
        // Every symbol meets every place, 11 by 12, which makes 132 cases. Root at AfterTimes
        // becomes "RootAfterTimes" with the task "5*-√4 =" and the result "─10". The task "7╨ ="
        // runs first in each case, even for symbols that do not use it, and so do the texts 5 and
        // -3 for ! and ?. Both result columns are always filled in, also where the two texts are
        // equal.
        out.push_back({keep(std::string(symbol.name) + place.name),
                       {"7╨ ="},
                       std::string(place.before) + symbol.text + place.behind,
                       "5",
                       "-3",
                       keep(signed_symbol_text<double>(place.gives, symbol.value)),
                       keep(signed_symbol_text<float>(place.gives, symbol.value))});
      }
    }
    return out;
  }();
  return cases;
}

}  // namespace weza::test
