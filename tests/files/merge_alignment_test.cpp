// Merging keeps the two sheet texts aligned cell by cell, also when the merged sheet begins or
// ends with characters that live only in the display text (a date, a file name, a comma).
#include <gtest/gtest.h>

#include "sheet/sheet_format.hpp"
#include "support/scenario.hpp"

namespace weza::test {
namespace {

// Where the first "=" stands in a text, counted from 1 (0 when there is none).
int equals_at(const std::string& t) {
  const auto at = t.find('=');
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

TEST(MergeAlignment, ADateBeforeTheTaskKeepsTheResultBehindItsTask) {
  TempDir dir;
  Scenario saved;
  saved.in(dir).key(key::AltF(7)).key(key::Enter).type("5+5=");
  saved.key(key::F(2)).type("J\rm.wez\r").run();

  Scenario s;
  s.in(dir).type("Kopf").key(key::Enter).type("1+1=").key(key::Enter);
  s.key(key::AltF(3)).type("m.wez\r").key(key::F(1)).run();
  const auto& ed = s.program.ed;
  EXPECT_EQ(ed.sheet.calc().size(), ed.sheet.display().size());
  EXPECT_EQ(equals_at(ed.sheet.calc().substr(240)), equals_at(ed.sheet.display().substr(240)));
  // The merged text starts at row 4 with the date; 5+5= is on row 5 with its result.
  EXPECT_EQ(s.cells({Row{4}, Col{1}}, 10), "12-22-2026");
  EXPECT_EQ(s.cells({Row{5}, Col{1}}, 9), "5+5=   10");
  EXPECT_EQ(s.cells({Row{3}, Col{1}}, 8), "1+1=   2");
}

struct Ends {
  const char* name;
  std::string calc_line, display_line;  // sheet line 1 of the merged file in both texts
  std::string calc_piece, display_piece;
};

void PrintTo(const Ends& e, std::ostream* os) {
  *os << e.name;
}

class MergeTexts : public ::testing::TestWithParam<Ends> {};

TEST_P(MergeTexts, AreCutToOneCommonRange) {
  const Ends& e = GetParam();
  TempDir dir;
  // The two lines differ cell for cell, so each is laid into its own text, not typed.
  Text calc = blanks(sheet::kNewSheetCells), display = calc;
  calc.replace(pos(1, 1) - 1, e.calc_line.size(), e.calc_line);
  display.replace(pos(1, 1) - 1, e.display_line.size(), e.display_line);
  dir.write("t.wez", sheet::encode_sheet(calc, display, 0));
  Scenario s;
  s.in(dir).key(key::AltF(3)).type("t.wez\r").run();
  EXPECT_EQ(s.program.ed.merge.calc_text, e.calc_piece);
  EXPECT_EQ(s.program.ed.merge.display_text, e.display_piece);
  EXPECT_EQ(s.program.ed.sheet.calc().size(), s.program.ed.sheet.display().size());
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeTexts,
                         ::testing::Values(Ends{"SameEnds", "  2+2=", "  2+2=", "2+2=", "2+2="},
                                           Ends{"CommaAtTheStart", "  5", " ,5", " 5", ",5"},
                                           Ends{"DateAtTheEnd", "1=", "1=  01-02-2026",
                                                "1=            ", "1=  01-02-2026"},
                                           Ends{"CalculationTextLonger", " 7*7=   x",
                                                " 7*7=", "7*7=   x", "7*7=    "},
                                           Ends{"DisplayOnly", "", "   abc", "   ", "abc"},
                                           Ends{"AllBlank", "", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weza::test
