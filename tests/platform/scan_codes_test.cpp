// The named scan codes against the PC's list. The terminal decoder, the command table and the
// tests all name keys by these constants, so a wrong one here would be wrong everywhere alike;
// this table pins the codes written out as the PC's keyboard gives them.
#include "platform/scan_codes.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace weza::test {
namespace {

struct ScanCase {
  std::string key;
  int named;
  int pc;  // the code as the PC's scan code list gives it
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.key;
}

class ScanCodes : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanCodes, NameGivesThePcCode) {
  EXPECT_EQ(GetParam().named, GetParam().pc);
}

// The German layout: Y and Z change places against the US rows, the rows start at 16, 30, 44.
INSTANTIATE_TEST_SUITE_P(Letters, ScanCodes,
                         ::testing::Values(ScanCase{"AltQ", scan::alt_letter('q'), 16},
                                           ScanCase{"AltZ", scan::alt_letter('z'), 21},
                                           ScanCase{"AltP", scan::alt_letter('P'), 25},
                                           ScanCase{"AltA", scan::alt_letter('a'), 30},
                                           ScanCase{"AltL", scan::alt_letter('L'), 38},
                                           ScanCase{"AltY", scan::alt_letter('y'), 44},
                                           ScanCase{"AltM", scan::alt_letter('m'), 50},
                                           ScanCase{"AltUmlaut", scan::alt_letter('\x84'), 0},
                                           ScanCase{"Alt1", scan::alt_digit('1'), 120},
                                           ScanCase{"Alt9", scan::alt_digit('9'), 128},
                                           ScanCase{"Alt0", scan::alt_digit('0'), 129},
                                           ScanCase{"AltMinus", scan::alt_digit('-'), 0}),
                         [](const auto& info) { return info.param.key; });

INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, ScanCodes,
    ::testing::Values(
        ScanCase{"F1", scan::kF1, 59}, ScanCase{"F10", scan::kF10, 68},
        ScanCase{"ShiftF1", scan::shift_f(1), 84}, ScanCase{"ShiftF10", scan::shift_f(10), 93},
        ScanCase{"CtrlF1", scan::kCtrlF1, 94}, ScanCase{"CtrlF10", scan::ctrl_f(10), 103},
        ScanCase{"AltF1", scan::kAltF1, 104}, ScanCase{"AltF10", scan::kAltF10, 113},
        ScanCase{"F11", scan::kF11, 133}, ScanCase{"F12", scan::kF12, 134},
        ScanCase{"ShiftF11", scan::kShiftF11, 135}, ScanCase{"CtrlF12", scan::kCtrlF12, 138},
        ScanCase{"AltF12", scan::kAltF12, 140}),
    [](const auto& info) { return info.param.key; });

INSTANTIATE_TEST_SUITE_P(
    EditingKeys, ScanCodes,
    ::testing::Values(
        ScanCase{"Home", scan::kHome, 71}, ScanCase{"PageDown", scan::kPageDown, 81},
        ScanCase{"Del", scan::kDel, 83}, ScanCase{"CtrlLeft", scan::kCtrlLeft, 115},
        ScanCase{"CtrlPageDown", scan::kCtrlPageDown, 118},
        ScanCase{"CtrlPageUp", scan::kCtrlPageUp, 132}, ScanCase{"CtrlUp", scan::kCtrlUp, 141},
        ScanCase{"CtrlDel", scan::kCtrlDel, 147}, ScanCase{"AltHome", scan::kAltHome, 151},
        ScanCase{"AltDel", scan::kAltDel, 163}, ScanCase{"ShiftTab", scan::kShiftTab, 15},
        ScanCase{"AltBackspace", scan::kAltBackspace, 14},
        ScanCase{"AltEnter", scan::kAltEnter, 28}, ScanCase{"AltTab", scan::kAltTab, 165}),
    [](const auto& info) { return info.param.key; });

}  // namespace
}  // namespace weza::test
