// Single tasks through the bracket resolution and evaluation of both editions: the worked cases
// of the arithmetic, the special operators and their failures.
#include <gtest/gtest.h>

#include "engine/number_text.hpp"
#include "engine_fixture.hpp"

namespace weza::test {
namespace {

using namespace weza::engine;
using namespace weza::sheet;

// The result text (with the negative-number mark) that a task gives, or "error N".
template <class T>
std::string result_of(std::string_view task_utf8, CalcOptions options = {}) {
  T value = 0;
  try {
    if (!resolve_task(cp(task_utf8) + "  ", options, value)) return "brackets";
  } catch (const Fault& f) {
    return "error " + std::to_string(f.number);
  }
  return utf8(mark_negative(plain_number_text(value)));
}

struct Case {
  const char* task;
  const char* as_double;
  const char* as_float;  // nullptr: the same as the double edition
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.task;
}

class Tasks : public ::testing::TestWithParam<Case> {};

TEST_P(Tasks, BothEditions) {
  const Case& c = GetParam();
  EXPECT_EQ(result_of<double>(c.task), c.as_double);
  EXPECT_EQ(result_of<float>(c.task), c.as_float ? c.as_float : c.as_double);
}

const Case kArithmetic[] = {
    {"5=", " 5", nullptr},
    {"=", " 0", nullptr},
    {"-5+3=", "─2", nullptr},
    {"3--5=", " 8", nullptr},
    {"8-─3=", " 11", nullptr},
    {"─5*2=", "─10", nullptr},
    {"2+3*4=", " 14", nullptr},
    {"7/2=", " 3.5", nullptr},
    {"5*0=", " 0", nullptr},
    {"0*5=", " 0", nullptr},
    {"3*-5=", "─15", nullptr},
    {"8/2/2=", " 2", nullptr},
    {"10-2-3=", " 5", nullptr},
    {"12/-4=", "─3", nullptr},
    {"Preis: 12 Stück à 3=", " 123", nullptr},
    {"Preis: 12 Stück * 3=", " 36", nullptr},
    {"1,5+1=", " 2", nullptr},  // a comma inside the engine's input ends the number
    {"1 5+1=", " 16", nullptr},
    {"5+3==", " 8", nullptr},
    {"1/3=", " .3333333333333333", " .3333333"},
    {".1+.2=", " .3", nullptr},
    {"10^20=", " 1D+20", " 1E+20"},
    {"123456789*10=", " 1234567890", " 1.234568E+09"},
    {"&H10+1=", " 11", nullptr},  // "&" and "H" do not survive the cleaning
    // Numbers at the edges of the short reading and beyond it: 15 and 16 significant digits,
    // 22 and 23 fraction digits, leading zeros, a second point, blanks and ignored letters
    // inside a number, more digits than any number type holds.
    {"123456789012345+1=", " 123456789012346", " 1.234568E+14"},
    {"1234567890123456+1=", " 1234567890123457", " 1.234568E+15"},
    {"000000000000000000012.5*2=", " 25", nullptr},
    {".0000000000000000000001*10=", " 1D─21", " 1E─21"},
    {".00000000000000000000001*10=", " 9.999999999999999D─23", " 1E─22"},
    {"0.0000000000000000000000000000000000000000000000000000000000000000000000000003*1=", " 3D─76",
     " 0"},
    {"1.2.3+1=", " 2.2", nullptr},
    {"1 2x3+1=", " 124", nullptr},
    {"2*000=", " 0", nullptr},
    {"1"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0+1=",
     "error 6", "error 6"},
};
INSTANTIATE_TEST_SUITE_P(Arithmetic, Tasks, ::testing::ValuesIn(kArithmetic));

const Case kBrackets[] = {
    {"((2+3)*2)=", " 10", nullptr},
    {"(2+3)*(4+1)=", " 25", nullptr},
    {"2*(3-8)=", "─10", nullptr},
    {"(1)+(2)+(3)+(4)+(5)+(6)=", " 21", nullptr},
    {"((((1+1)*2)*2)*2)=", " 16", nullptr},
    {"(2+3=", "brackets", nullptr},
    {"5)+(3=", "brackets", nullptr},
    // Without a "(" before the first ")", the first character stands in for it.
    {"2)(3)=", "brackets", nullptr},
    {")(5=", "brackets", nullptr},
    {"(1)(2)=", " 12", nullptr},
    {"((1+2)-(3*4))*(5)=", "─45", nullptr},
    // The number written back is cleaned before the next pair is cut out: 1 + 20 + 1.
    {"((10^20)+1)=", " 22", " 22"},
    // The exponent form written back loses its letter in the next cleaning: 1 + 20.
    {"(10^20)=", " 21", " 21"},
};
INSTANTIATE_TEST_SUITE_P(Brackets, Tasks, ::testing::ValuesIn(kBrackets));

const Case kSpecial[] = {
    {"8 + 10.1¼ =", " 8.808", nullptr},
    // Five percent of two hundred: after "*" the percentage is a number (this once gave 2000).
    {"200 * 5¼ =", " 10", nullptr},
    {"100 - -10¼ =", " 110", nullptr},
    {"4.2² =", " 17.64", nullptr},
    {"√17.64 =", " 4.2", nullptr},
    {"4^3 =", " 64", nullptr},
    {"2^-3 =", " .125", nullptr},
    {"2^─3 =", " .125", nullptr},
    {"64∩3 =", " 4", nullptr},
    {"α5.7 =", "─.5506855425976376", "─.5506855"},
    // The argument comes from the next segment's value, which is stored in the number type.
    {"α-5.7 =", " .5506855425976376", " .5506857"},
    {"ß0 =", " 1", nullptr},
    {"Γ0+1 =", " 1", nullptr},
    {"100{4.4}6 =", " 129.4800898193658", " 129.4801"},
    {"π =", " 3.141592979431152", " 3.141593"},
    {"2π =", " 3.141592979431152", " 3.141593"},
    {"!+?=", " 2", nullptr},
    {"3!=", " 1", nullptr},
    {"√9=", " 3", nullptr},
    {"1ε =", " 0", nullptr},  // an empty entry reads as no number
    // A written zero exponent is a number: the power is 1 (it once read as a missing exponent).
    {"2^0=", " 1", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Special, Tasks, ::testing::ValuesIn(kSpecial));

const Case kFailures[] = {
    {"3/0=", "error 11", nullptr},
    {"3/0*5=", "error 11", nullptr},
    {"@ + 2 =", "error 9", nullptr},
    {"√ =", "error 200", nullptr},
    {"√-4 =", "error 200", nullptr},
    {"0ε =", "error 9", nullptr},
    {"101ε =", "error 9", nullptr},
    {"11╥ =", "error 9", nullptr},
    {"0╥ =", "error 9", nullptr},
    {"5∩0 =", "error 11", nullptr},
    {"0^-1 =", "error 11", nullptr},
    {"10^400 =", "error 6", "error 6"},
    {"10^40 =", " 1D+40", "error 6"},
    // The exponent letter does not survive the cleaning: 1D300 is 1300 on the sheet.
    {"1D300*1D300=", " 1690000", nullptr},
    {"10^200*10^200=", "error 6", "error 6"},
    {"10^20*10^20=", " 1D+40", "error 6"},
    {"10^200+10^308*10=", "error 6", "error 6"},
    {"2.5^.5=", " 1.58113883008419", " 1.581139"},
    // 1D+39 is held as 9.99999999999999939...D+38 in double.
    {"1000000000000000000000000000000000000000=", " 9.999999999999999D+38", "error 6"},
    {"100{4.4 6 =", "error 5", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Failures, Tasks, ::testing::ValuesIn(kFailures));

TEST(Rounding, TaskValuesAndBracketSteps) {
  CalcOptions round;
  round.rounding = Rounding::On;
  EXPECT_EQ(result_of<double>("2/3=", round), " .67");
  EXPECT_EQ(result_of<double>("-2.125=", round), "─2.12");
  EXPECT_EQ(result_of<double>("2.125=", round), " 2.13");
  EXPECT_EQ(result_of<float>("2/3=", round), " .67");
  // Each bracket value is rounded before it is written back: 0.67 * 3.
  EXPECT_EQ(result_of<double>("(2/3)*3=", round), " 2.01");
  EXPECT_EQ(result_of<double>("(2/3)*3=", {}), " 2");
}

// Rounding goes to the nearest hundredth and a half up towards plus infinity, so a negative value
// beyond the half rounds down, away from zero: rounding towards zero would give -2.12 and -.99.
TEST(Rounding, NegativeValuesRoundDown) {
  CalcOptions round;
  round.rounding = Rounding::On;
  const Case cases[] = {
      {"-2.126=", "─2.13", nullptr},
      {"-1.004=", "─1", nullptr},
      {"-1.006=", "─1.01", nullptr},
      {"-2.125=", "─2.12", nullptr},  // the half itself goes up
      {"0-.004=", " 0", nullptr},
      {"0-.006=", "─.01", nullptr},
      // The bracket value is rounded before it is written back: -1 * 3, not -3.012.
      {"(0-1.004)*3=", "─3", nullptr},
      {"(1-3.126)*2=", "─4.26", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    EXPECT_EQ(result_of<double>(c.task, round), c.as_double);
    EXPECT_EQ(result_of<float>(c.task, round), c.as_float ? c.as_float : c.as_double);
  }
}

TEST(Brackets, WegdruckPrintsEveryStep) {
  Engine<double> engine;
  engine.reset_for_new_sheet();
  RecordingHost host;
  CalcOptions options;
  options.wegdruck = StepPrinting::On;
  SheetTexts sheet;
  put(sheet, 1, 1, "(2+3)*(4+1)=");
  engine.find_next_task(sheet.calc(), options, host);
  const std::vector<std::string> expected = {
      "", "(2+3)*(4+1)=  ", "", " 5*(4+1)=", "", " 5* 5=  25", ""};
  EXPECT_EQ(host.printed, expected);
}

// The counts in the bracket message are those of the step text where they first differ.
TEST(Brackets, TheMessageCountsTheStepText) {
  const std::pair<const char*, const char*> cases[] = {
      {"(2+3=", "Es sind  1  (   und  0   )   Klammern !"},
      {"(1)(2)(3=", "Es sind  3  (   und  2   )   Klammern !"},
      // The stand-in takes no "(": after the first step one ")" is gone, both "(" are left.
      {")(1)(=", "Es sind  2  (   und  1   )   Klammern !"},
  };
  for (const auto& [task, line] : cases) {
    SCOPED_TRACE(task);
    Engine<double> engine;
    engine.reset_for_new_sheet();
    RecordingHost host;
    SheetTexts sheet;
    put(sheet, 1, 1, cp(task));
    EXPECT_EQ(engine.find_next_task(sheet.calc(), CalcOptions{}, host), Next::MainLoop);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].lines[2], line);
  }
}

TEST(Brackets, WegdruckPrintsATaskWithoutBrackets) {
  Engine<float> engine;
  engine.reset_for_new_sheet();
  RecordingHost host;
  CalcOptions options;
  options.wegdruck = StepPrinting::On;
  options.unit = " DM";
  SheetTexts sheet;
  put(sheet, 1, 1, "5+3=");
  engine.find_next_task(sheet.calc(), options, host);
  EXPECT_EQ(host.printed, (std::vector<std::string>{"5+3=  8 DM", ""}));
}

}  // namespace
}  // namespace weza::test
