// Laying a text onto a sheet: each character as typed (percent held for the engine, a comma on
// the display only), the texts grown by whole sheet lines when the text reaches past their end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/cp437.hpp"
#include "core/text.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::test {
namespace {

struct Laying {
  const char* name;
  int pos;
  const char* text;  // UTF-8
  const char* display;
  const char* calc;
  int cells;  // length of both texts afterwards
};

void PrintTo(const Laying& l, std::ostream* os) {
  *os << l.name;
}

class TypeOnto : public ::testing::TestWithParam<Laying> {};

TEST_P(TypeOnto, TypesEachCharacterAndGrowsByWholeLines) {
  const Laying& l = GetParam();
  sheet::SheetTexts sheet;
  sheet.overwrite(1, "c", {});  // a character the laying must not reach
  const Text text = cp437::from_utf8(l.text);
  sheet.type(l.pos, text);
  const int n = len(cp437::from_utf8(l.display));
  EXPECT_EQ(cp437::to_utf8(mid(sheet.display(), l.pos, n)), l.display);
  EXPECT_EQ(cp437::to_utf8(mid(sheet.calc(), l.pos, n)), l.calc);
  EXPECT_EQ(len(sheet.display()), l.cells);
  EXPECT_EQ(len(sheet.calc()), l.cells);
  EXPECT_EQ(sheet.calc()[0], 'c');
  EXPECT_EQ(len(sheet.result()), sheet::kNewSheetCells);  // the engine's to write
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeOnto,
    ::testing::Values(Laying{"Plain", 81, "2+2=", "2+2=", "2+2=", 2000},
                      Laying{"PercentHeldForTheEngine", 81, "8+10%=", "8+10%=", "8+10¼=", 2000},
                      Laying{"QuarterTypedAsPercent", 81, "5¼", "5%", "5¼", 2000},
                      Laying{"CommaOnTheDisplayOnly", 81, "1,5", "1,5", "1 5", 2000},
                      Laying{"LastCellOfANewSheet", 2000, "x", "x", "x", 2000},
                      Laying{"PastTheEndGrowsOneLine", 1995, "abcdefghij", "abcdefghij",
                             "abcdefghij", 2080},
                      Laying{"EmptyTextOnANewLineGrowsToHoldIt", 2161, "", "", "", 2240},
                      Laying{"FarPastTheEnd", 4001, "1", "1", "1", 4080}),
    [](const ::testing::TestParamInfo<Laying>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace weza::test
