// Shift+F1 .. Shift+F10 are the ALT+F keys' second way in, for desktops that take the ALT+F keys:
// each Shift+F-key does exactly what its ALT+F key does, on the sheet and on its header bar,
// while keys the program has no use for still only beep.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/scenario.hpp"

namespace weza::test {
namespace {

// Where the key is pressed: the keys that lead there from a sheet with a task on it.
struct Place {
  const char* name;
  std::vector<std::string> keys;
};

struct ShiftCase {
  Place place;
  int n;  // F1 .. F10
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
  *os << "Shift+F" << c.n << " " << c.place.name;
}

// Everything a key can have changed: the screen with its colours and cursor, the sheet's two
// texts, the bell, the printer and whether the program ended.
struct Outcome {
  std::string screen;
  std::vector<std::string> attrs;
  int cursor_row = 0, cursor_col = 0;
  std::string calc, display;
  int bells = 0;
  std::vector<std::string> printed;
  bool ended = false;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome after(const TempDir& dir, const Place& place, const std::string& k) {
  Scenario s;
  s.in(dir).type("7*(2+4) =  wert 5").key(key::Home);
  for (const std::string& lead : place.keys) s.key(lead);
  s.key(k).run();
  Outcome o;
  o.screen = s.screen();
  for (int r = 1; r <= 25; ++r) o.attrs.push_back(headless::row_attrs(s.rig.machine.video, r));
  o.cursor_row = s.cursor_row();
  o.cursor_col = s.cursor_col();
  o.calc = s.program.ed.sheet.calc();
  o.display = s.program.ed.sheet.display();
  o.bells = s.bells();
  o.printed = s.rig.printer.lines;
  o.ended = s.ended();
  return o;
}

class ShiftFunctionKey : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftFunctionKey, DoesWhatItsAltKeyDoes) {
  const ShiftCase& c = GetParam();
  TempDir dir;  // one folder for both, so a file dialog shows the same title and names
  dir.write_sheet("anfang.wez", "1+1 =");
  const Outcome by_alt = after(dir, c.place, key::AltF(c.n));
  const Outcome by_shift = after(dir, c.place, key::ShiftF(c.n));
  EXPECT_EQ(by_shift, by_alt) << "shift screen:\n"
                              << by_shift.screen << "\nalt screen:\n"
                              << by_alt.screen;
}

std::vector<ShiftCase> shift_cases() {
  // The ALT+F keys are keys of the sheet only; the menus, dialogs and the help read them from the
  // same queue (tests/platform/keyboard_test.cpp) and give them no meaning.
  const Place places[] = {
      {"OnTheSheet", {}},
      {"OnTheHeaderBar", {key::Up}},
  };
  std::vector<ShiftCase> out;
  for (const Place& p : places)
    for (int n = 1; n <= 10; ++n) out.push_back({p, n});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, ShiftFunctionKey, ::testing::ValuesIn(shift_cases()),
                         [](const ::testing::TestParamInfo<ShiftCase>& i) {
                           return std::string(i.param.place.name) + "F" + std::to_string(i.param.n);
                         });

TEST(ShiftFunctionKeys, ShiftF1OpensTheMenuBar) {
  Scenario s;
  s.type("12").key(key::ShiftF(1)).run();
  EXPECT_EQ(s.row(1).substr(0, 48), "    Datei      Zeilen    Funktionen    Weiteres ");
  EXPECT_NE(s.screen().find("Speichern    /  F2"), std::string::npos) << s.screen();
  EXPECT_EQ(s.bells(), 0);
  EXPECT_EQ(s.display(81, 2), "12");
}

TEST(ShiftFunctionKeys, ShiftF11AndF12StayWithoutMeaning) {
  for (int code : {scan::kShiftF11, scan::kShiftF12}) {
    Scenario s;
    s.type("ab").key(key::ext(code)).run();
    EXPECT_EQ(s.bells(), 1) << code;
    EXPECT_EQ(s.display(81, 2), "ab") << code;
  }
}

}  // namespace
}  // namespace weza::test
