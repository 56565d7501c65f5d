// wezcalc --strict, rule by rule: a task whose number the sheet reads otherwise than ordinary
// notation writes it is refused with its reason; a task of the sheet's own notation (symbols,
// brackets, quoted text, powers of ten) is computed as without --strict.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "sheet/sheet_format.hpp"
#include "sheet/sheet_texts.hpp"
#include "wezcalc_fixture.hpp"

namespace weza::test {
namespace {

struct StrictCase {
  const char* name;
  const char* task;    // one typed row
  const char* reason;  // what --strict says; nullptr: it computes the task
};

const StrictCase kCases[] = {
    {"Comma", "1,5 + 1 =", "Komma in der Zahl „1,5“"},
    // ┘ types a comma into both texts: the number ends at it.
    {"CommaOfBothTexts", "1┘5 + 1 =", "Komma in der Zahl „1,5“"},
    {"Exponent", "1e3 + 1 =", "Exponent in der Zahl „1e3“"},
    {"ExponentWithSign", "2.5E-4 =", "Exponent in der Zahl „2.5E-4“"},
    {"ExponentOfTheDoubleEdition", "1D+20 =", "Exponent in der Zahl „1D+20“"},
    {"BlankBetweenDigits", "3 5 =", "Leerzeichen in der Zahl „3 5“"},
    {"ThousandsByBlanks", "1 000 000 =", "Leerzeichen in der Zahl „1 000“"},
    {"ThousandsByAFixedBlank", "1\u00a0000 =", "geschütztes Leerzeichen vor der Zahl „1\u00a0000“"},
    {"WordsBetweenDigits", "Zeile 1: 1*2 =", "Text in der Zahl „1: 1“"},
    {"PriceOfPieces", "Preis: 12 Stück à 3=", "Text in der Zahl „12 Stück à 3“"},
    {"LongTextCut",
     "12 und noch viel mehr Text davor 3 =", "Text in der Zahl „12 und noch …Text davor 3“"},
    {"PointOfAnAbbreviation", "Nr. 5 + 1 =", "Leerzeichen in der Zahl „. 5“"},
    {"PointsOfAnAbbreviation", "z.B. 3+4 =", "Leerzeichen in der Zahl „. 3“"},
    {"SecondPoint", "1.2.3 =", "zweiter Punkt in der Zahl „1.2.3“"},
    {"ParagraphMark", "§5+1 =", "§ vor der Zahl „§5“"},
    {"HashMark", "#3: 5+1 =", "# vor der Zahl „#3“"},
    {"MarkInsideANumber", "5§3 =", "§ vor der Zahl „5§3“"},
    {"MarkBeforeABlank", "§ 2+2 =", "§ vor der Zahl „§ 2“"},
    {"NumberBeforeABracket", "3(4+1) =", "Klammer ohne Rechenzeichen „3(“"},
    {"NumberBehindABracket", "(1+1) 5 =", "Klammer ohne Rechenzeichen „) 5“"},
    {"BracketBehindABracket", "(1+1)(2+1) =", "Klammer ohne Rechenzeichen „)(“"},
    {"BlankInsideABracket", "2*(3 4) =", "Leerzeichen in der Zahl „3 4“"},
    // The sheet's own notation.
    {"PowerOfTen", "3.3*10^-07 =", nullptr},
    {"Decimals", "Brot 2.49 + Milch 1.19 + .5 =", nullptr},
    {"WordsBesideOperators", "12 Stück * 3 Euro =", nullptr},
    {"CompoundInterest", "100{4.4}6 =", nullptr},
    {"Symbols", "2π + √9 + 5² + α0 =", nullptr},
    {"Signs", "-5+3*-2 - ─1 =", nullptr},
    {"Percent", "200+10% =", nullptr},
    {"Brackets", "(1+2)*3 - 2*(4/2) =", nullptr},
    {"QuotedText", "\"1,5 und 1e3 und § 5\" 2+2 =", nullptr},
    {"NthResult", "7 = 1ε + 1 =", nullptr},
    {"PrintMarkBehindTheNumber", "2+2 § =", nullptr},
};

void PrintTo(const StrictCase& c, std::ostream* os) {
  *os << c.name;
}

class WezcalcStrict : public Wezcalc, public ::testing::WithParamInterface<StrictCase> {};

TEST_P(WezcalcStrict, RefusesWhatTheSheetReadsOtherwise) {
  const StrictCase& c = GetParam();
  const auto f = write("task.txt", std::string(c.task) + "\n");
  const Outcome sheet = run("--format=tsv --text " + f);
  const Outcome strict = run("--strict --format=tsv --text " + f);
  if (c.reason == nullptr) {
    EXPECT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_EQ(strict.status, 0);
    EXPECT_EQ(strict.out, sheet.out);
    EXPECT_EQ(strict.err, sheet.err);
    return;
  }
  const std::string error = std::string("FEHLFUNKTION 250: ") + c.reason + "\n";
  EXPECT_EQ(strict.status, 1);
  ASSERT_GE(strict.out.size(), error.size()) << strict.out;
  EXPECT_EQ(strict.out.substr(strict.out.size() - error.size()), error);
  EXPECT_NE(strict.out.find("\t\t" + error), std::string::npos) << strict.out;
  ASSERT_GE(strict.err.size(), error.size());
  EXPECT_EQ(strict.err.substr(strict.err.size() - error.size()), error);
}

INSTANTIATE_TEST_SUITE_P(Cases, WezcalcStrict, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A sheet file holds the comma in its display text only, as a save writes it: --strict finds
// it there, and not in the quoted comment.
TEST_F(Wezcalc, StrictFindsTheCommaOfASheetFile) {
  const auto f =
      write_sheet_line("k.wez", "\"Rate  mtl.\" 2*3= 1 5+1=", "\"Rate, mtl.\" 2*3= 1,5+1=");
  const Outcome o = run("--strict --format=tsv " + f);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out,
            "1\t17\t\"Rate, mtl.\" 2*3\t6\n"
            "1\t24\t1,5+1\t\tFEHLFUNKTION 250: Komma in der Zahl „1,5“\n");
  EXPECT_EQ(o.err,
            "Zeile 1: Zahlen bitte mit Dezimalpunkt statt Komma schreiben !\n"
            "Zeile 1, Spalte 24: FEHLFUNKTION 250: Komma in der Zahl „1,5“\n");
}

}  // namespace
}  // namespace weza::test
