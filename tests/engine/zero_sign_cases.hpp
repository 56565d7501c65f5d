// Tasks whose right answer depends on a zero being a number like any other and on a negative value
// keeping its sign as a base, with their neighbours that must not change. One table for the
// engine, for wezcalc and for the program on the headless front, so the three are held to the
// same answers in both editions.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace weza::test {

struct ZeroSignCase {
  const char* name;                 // test name
  std::vector<std::string> before;  // sheet lines computed first: previous and stored results
  std::string task;                 // the last sheet line, a task that ends with its "="
  const char* bang;                 // value of "!" as typed at F4; nullptr leaves it at 1
  const char* query;                // value of "?" as typed at F6; nullptr leaves it at 1
  const char* as_double;            // result text of the task (sign position, mark) or "error N"
  const char* as_float;             // the same in the single edition; nullptr: as in the double
};

inline void PrintTo(const ZeroSignCase& c, std::ostream* os) {
  *os << c.task;
}

// The error number of an expected "error N", 0 for a result.
inline int expected_error(const char* expected) {
  const std::string e = expected;
  return e.rfind("error ", 0) == 0 ? std::stoi(e.substr(6)) : 0;
}

inline const char* expected_in(const ZeroSignCase& c, bool single) {
  return single && c.as_float ? c.as_float : c.as_double;
}

// The sheet line the program writes for a result: the task, the cell behind its "=" as typed (a
// blank) and the result text.
inline std::string result_line(const ZeroSignCase& c, const char* expected) {
  return c.task + " " + expected;
}

inline const std::vector<ZeroSignCase>& zero_sign_cases() {
  static const std::vector<ZeroSignCase> cases = {
      // A written zero in every place of the four operators.
      {"ZeroFactorBeforeSum", {}, "2*0+3 =", nullptr, nullptr, " 3", nullptr},
      {"ShoppingWithZeroCount",
       {},
       "Brot 2.49*0 + Milch 1.19*2 =",
       nullptr,
       nullptr,
       " 2.38",
       nullptr},
      {"ZeroProductSubtracted", {}, "5-0*2 =", nullptr, nullptr, " 5", nullptr},
      {"ZeroTimesNegative", {}, "0*-1 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroByNegative", {}, "0/-5 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroPlus", {}, "0+5 =", nullptr, nullptr, " 5", nullptr},
      {"PlusZero", {}, "5+0 =", nullptr, nullptr, " 5", nullptr},
      {"ZeroMinus", {}, "0-5 =", nullptr, nullptr, "─5", nullptr},
      {"MinusZero", {}, "5-0 =", nullptr, nullptr, " 5", nullptr},
      {"ZeroTimes", {}, "0*5 =", nullptr, nullptr, " 0", nullptr},
      {"TimesZero", {}, "5*0 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroBy", {}, "0/5 =", nullptr, nullptr, " 0", nullptr},
      {"ByZero", {}, "5/0 =", nullptr, nullptr, "error 11", nullptr},
      {"ZeroByZero", {}, "0/0 =", nullptr, nullptr, "error 11", nullptr},
      {"ZeroMinusZero", {}, "0-0 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroInsideAProduct", {}, "3*0*4+1 =", nullptr, nullptr, " 1", nullptr},
      {"ZeroProductAfterDifference", {}, "7-3*0 =", nullptr, nullptr, " 7", nullptr},
      {"QuotientTimesZero", {}, "8/2*0+1 =", nullptr, nullptr, " 1", nullptr},
      {"ZeroTimesNegativePlus", {}, "0*-1+4 =", nullptr, nullptr, " 4", nullptr},
      {"PlusZeroTimesNegative", {}, "4+0*-1 =", nullptr, nullptr, " 4", nullptr},
      {"NegativeZeroPlus", {}, "-0+2 =", nullptr, nullptr, " 2", nullptr},
      {"ZeroBetweenDifferences", {}, "2-0-3 =", nullptr, nullptr, "─1", nullptr},
      {"QuotientOfNegativeTimesZero", {}, "10/-2*0+1 =", nullptr, nullptr, " 1", nullptr},
      // Zeros that come out of brackets.
      {"BracketZeroFactor", {}, "2*(5-5)+3 =", nullptr, nullptr, " 3", nullptr},
      {"BracketedZero", {}, "(0)*4+1 =", nullptr, nullptr, " 1", nullptr},
      {"BracketZeroTimesNegativeBracket", {}, "(2-2)*(0-3) =", nullptr, nullptr, " 0", nullptr},
      {"ByBracketZero", {}, "6/(3-3) =", nullptr, nullptr, "error 11", nullptr},
      {"BracketZeroByBracketZero", {}, "(1-1)/(2-2) =", nullptr, nullptr, "error 11", nullptr},
      {"BracketZeroProductSubtracted", {}, "5-(2-2)*7 =", nullptr, nullptr, " 5", nullptr},
      {"PowerOfBracketZero", {}, "2^(1-1) =", nullptr, nullptr, " 1", nullptr},
      // Powers and squares of zero, and zero exponents.
      {"ZeroExponent", {}, "2^0 =", nullptr, nullptr, " 1", nullptr},
      {"ZeroBase", {}, "0^2 =", nullptr, nullptr, " 0", nullptr},
      {"ZeroToTheZero", {}, "0^0 =", nullptr, nullptr, " 1", nullptr},
      {"ZeroToANegativePower", {}, "0^-1 =", nullptr, nullptr, "error 11", nullptr},
      {"ZeroSquared", {}, "0² =", nullptr, nullptr, " 0", nullptr},
      {"ZeroSquaredInAProduct", {}, "3+0²*5 =", nullptr, nullptr, " 3", nullptr},
      {"ZeroExponentInAProduct", {}, "5^0*3 =", nullptr, nullptr, " 3", nullptr},
      {"ZeroExponentBeforeDifference", {}, "2^0-3 =", nullptr, nullptr, "─2", nullptr},
      {"TangentOfZeroMinus", {}, "Γ0-1 =", nullptr, nullptr, "─1", nullptr},
      // Negative bases from brackets and from a minus.
      {"NegativeBracketCubed", {}, "(1-3)^3 =", nullptr, nullptr, "─8", nullptr},
      {"NegativeBracketSquaredByPower", {}, "(1-3)^2 =", nullptr, nullptr, " 4", nullptr},
      {"DifferenceOfACube", {}, "0-2^3 =", nullptr, nullptr, "─8", nullptr},
      {"DifferenceOfASquare", {}, "0-3² =", nullptr, nullptr, "─9", nullptr},
      {"FactorOfANegativeCube", {}, "2*(1-3)^3 =", nullptr, nullptr, "─16", nullptr},
      {"NegativeBaseHalfPower", {}, "(0-8)^.5 =", nullptr, nullptr, "error 5", nullptr},
      {"NegativeBaseNegativePower", {}, "(0-2)^-3 =", nullptr, nullptr, "─.125", nullptr},
      {"NegativeBaseNegativeBracketPower", {}, "(0-2)^(0-2) =", nullptr, nullptr, " .25", nullptr},
      {"NegativeBracketSquared", {}, "(1-4)² =", nullptr, nullptr, " 9", nullptr},
      {"MinusANegativeCube", {}, "5-(1-3)^3 =", nullptr, nullptr, " 13", nullptr},
      // An odd whole root of a negative number is real (it once raised error 5).
      {"CubeRootOfANegativeBracket", {}, "(0-27)∩3 =", nullptr, nullptr, "─3", nullptr},
      {"NegativeCubeTimesNegative", {}, "(0-2)^3*(0-1) =", nullptr, nullptr, " 8", nullptr},
      {"UnaryMinusCubed", {}, "-2^3 =", nullptr, nullptr, "─8", nullptr},
      {"NegativeCapital",
       {},
       "(0-100){4.4}6 =",
       nullptr,
       nullptr,
       "─129.4800898193658",
       "─129.4801"},
      // The base is the segment's value, whatever gave it: here π.
      {"PiByPower", {}, "π^2 =", nullptr, nullptr, " 9.869606448411105", " 9.869606"},
      {"SineOfANegativeBracket",
       {},
       "α(0-1) =",
       nullptr,
       nullptr,
       "─.8414709848078965",
       "─.841471"},
      // Neighbours that stay as they were.
      {"PowerOfTheMark", {}, "2^─3 =", nullptr, nullptr, " .125", nullptr},
      {"PowerOfAMinus", {}, "2^-3 =", nullptr, nullptr, " .125", nullptr},
      {"NegativePercent", {}, "100 - -10% =", nullptr, nullptr, " 110", nullptr},
      {"DigitsOfTheTextBefore", {}, "Artikel 3 5+3=", nullptr, nullptr, " 38", nullptr},
      // After "*" a percentage is the number it stands for (it once gave 1900).
      {"PercentOfAProduct", {}, "100*19% =", nullptr, nullptr, " 19", nullptr},
      {"TimesNegative", {}, "3*-5 =", nullptr, nullptr, "─15", nullptr},
      {"NegativeFirst", {}, "-5+3 =", nullptr, nullptr, "─2", nullptr},
      {"SquareOfAMinus", {}, "-3² =", nullptr, nullptr, " 9", nullptr},
      {"SixteenDigits", {}, "1/3 =", nullptr, nullptr, " .3333333333333333", " .3333333"},
      // Previous, n-th and stored results that are zero or negative.
      {"PreviousZeroTimesNegative", {"3-3 ="}, "@*-1+2 =", nullptr, nullptr, " 2", nullptr},
      {"PreviousNegativeCubed", {"1-6 ="}, "@^3 =", nullptr, nullptr, "─125", nullptr},
      {"PreviousNegativeSquared", {"1-6 ="}, "@² =", nullptr, nullptr, " 25", nullptr},
      {"PreviousNegativeHalfPower", {"1-6 ="}, "@^.5 =", nullptr, nullptr, "error 5", nullptr},
      {"NthZeroTimesNegative", {"0 =", "1-6 ="}, "1ε*-1+2 =", nullptr, nullptr, " 2", nullptr},
      {"NthNegativeCubed", {"0 =", "1-6 ="}, "2ε^3 =", nullptr, nullptr, "─125", nullptr},
      {"StoredZeroFactor", {"2-2╨ =", "1-6╨ ="}, "1╥*5+4 =", nullptr, nullptr, " 4", nullptr},
      {"StoredNegativeCubed", {"2-2╨ =", "1-6╨ ="}, "2╥^3 =", nullptr, nullptr, "─125", nullptr},
      // Placeholders with the value 0 or a negative value.
      {"PlaceholderZeroFactor", {}, "2*!+3 =", "0", nullptr, " 3", nullptr},
      {"PlaceholderZeroTimesNegative", {}, "!*-1 =", "0", nullptr, " 0", nullptr},
      {"PlaceholderNegativeSquaredByPower", {}, "!^2 =", "-3", nullptr, " 9", nullptr},
      {"PlaceholderNegativeSquared", {}, "!² =", "-3", nullptr, " 9", nullptr},
      {"PlaceholderNegativeCubed", {}, "?^3 =", nullptr, "-2", "─8", nullptr},
      {"PlaceholderNegativeHalfPower", {}, "?^.5 =", nullptr, "-4", "error 5", nullptr},
      {"PlaceholdersNegativeAndZero", {}, "!*?+1 =", "-3", "0", " 1", nullptr},
      {"ByPlaceholderZero", {}, "5/! =", "0", nullptr, "error 11", nullptr},
      {"MinusPlaceholderCubed", {}, "0-!^3 =", "-2", nullptr, " 8", nullptr},
      // A number read behind a function symbol is a number of the edition: beyond the single
      // range it is an overflow there.
      {"RootOfAHugeNumber",
       {},
       "√8139302847219776267506355774282166012033=",
       nullptr,
       nullptr,
       " 9.02180849232557D+19",
       "error 6"},
      {"SineOfAHugeNumber", {}, "α1E39 =", nullptr, nullptr, "─7.059251811535819D-03", "error 6"},
      {"CosineOfAHugeNumber", {}, "ß1E39 =", nullptr, nullptr, "─.9999750831715065", "error 6"},
      {"TangentOfAHugeNumber",
       {},
       "Γ1E39 =",
       nullptr,
       nullptr,
       " 7.059427710085334D─03",
       "error 6"},
      {"HugeExponent",
       {},
       "1^1000000000000000000000000000000000000000 =",
       nullptr,
       nullptr,
       " 1",
       "error 6"},
      {"RootOfTheLargestSingle",
       {},
       "√3E38 =",
       nullptr,
       nullptr,
       " 1.732050807568877D+19",
       " 1.732051E+19"},
  };
  return cases;
}

}  // namespace weza::test
