// The wezcalc program run on small fixtures: results, message lines, exit codes and the typing
// rules of --text.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "sheet/sheet_format.hpp"
#include "sheet/sheet_texts.hpp"
#include "wezcalc_fixture.hpp"

namespace weza::test {
namespace {

namespace fs = std::filesystem;

// Where sheet line 1 (the first below the header bar) begins in a sheet text, 0-based.
constexpr std::size_t kLineOne = sheet::kSheetColumns;

TEST_F(Wezcalc, TextSheetResults) {
  const auto f = write("a.txt", "Menge 3\n2*4 =\n  5+3=\n");
  const Outcome o = run("--text " + f);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "Menge 3\n2*4 =  128\n  5+3=  8\n");
  EXPECT_EQ(o.err, "");
}

TEST_F(Wezcalc, TypingRulesOfText) {
  // The comma reaches the display text only (1 5 → 15), "%" is the percent operator, a tab goes
  // to the next multiple of eight columns.
  const auto f = write("b.txt", "1,5+1=\n8 + 10.1% =\n\t7=\n");
  const Outcome o = run("--text " + f);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "1,5+1=  16\n8 + 10.1% =  8.808\n        7=  7\n");
}

TEST_F(Wezcalc, SingleEditionAndPlaceholdersAndUnit) {
  const auto f = write("c.txt", "1/3=\n!*?=\n");
  Outcome o = run("--single --set '!=3' --set '?=-2' --text " + f);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "1/3=  .3333333\n!*?= ─6\n");
  o = run("--unit ' \"DM\" ' --text " + f);
  EXPECT_EQ(o.out, "1/3=  .3333333333333333 DM\n!*?=  1 DM\n");
}

TEST_F(Wezcalc, RoundingOn) {
  const auto f = write("d.txt", "2/3=\n-2.125=\n");
  EXPECT_EQ(run("--round --text " + f).out, "2/3=  .67\n-2.125= ─2.12\n");
}

TEST_F(Wezcalc, FirstErrorResumesOnceAndExitsOne) {
  const auto f = write("e.txt", "2+2=\n1/0=\n3=\n");
  const Outcome o = run("--text " + f);
  EXPECT_EQ(o.status, 1);
  // The message names the row and column of the task that raised it, once: the handler's
  // second box repeats the first for the screen.
  EXPECT_EQ(o.err, "Zeile 2, Spalte 4: FEHLFUNKTION 11: Division durch Null\n");
  EXPECT_EQ(o.out, "2+2=  4\n1/0=\n3=\n");
}

TEST_F(Wezcalc, BracketMessageExitsOne) {
  const auto f = write("g.txt", "(2+3=\n4=\n");
  const Outcome o = run("--text " + f);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "Zeile 1: INFO  KLAMMER: Bitte Klammersatz ändern !! | Es sind  1  (   und  0   )   "
            "Klammern !\n");
  EXPECT_EQ(o.out, "(2+3=\n4=\n");
}

TEST_F(Wezcalc, NoEqualsNoticeOnStandardError) {
  const auto f = write("h.txt", "nur Text\n");
  const Outcome o = run("--text " + f);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(
      o.err,
      "INFO   GLEICHHEITSZEICHEN: Berechnung bitte mit = Zeichen beenden !!! | zB.      1 + 2 "
      "+ 3 - 4 =\n");
}

TEST_F(Wezcalc, SheetFileAsAPlainLoadReadsIt) {
  // A comma of the display text that the calculation text holds as a blank, as a save writes it.
  const auto f = write_sheet_line("s.rb", "12 5*2=", "12,5*2=");
  const Outcome o = run(f);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "12,5*2=  250\n");
}

TEST_F(Wezcalc, StandardInput) {
  const auto f = write("i.txt", "6*7=\n");
  EXPECT_EQ(run("--text - <" + f).out, "6*7=  42\n");
}

TEST_F(Wezcalc, RefusedTextAndUsageErrors) {
  const auto long_line = write("l.txt", "1=\n" + std::string(81, 'x') + "\n");
  Outcome o = run("--text " + long_line);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("Zeile 2"), std::string::npos) << o.err;
  const auto foreign = write("f.txt", "1=\n\n2€=\n");
  o = run("--text " + foreign);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("Zeile 3"), std::string::npos) << o.err;
  o = run((dir_ / "missing.rb").string());
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("missing.rb"), std::string::npos) << o.err;
  EXPECT_EQ(run("--bogus x").status, 2);
  o = run(dir_.string());  // a directory is no sheet
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("Verzeichnis"), std::string::npos) << o.err;
  EXPECT_EQ(run("").status, 2);
  EXPECT_EQ(run("--set '!=abc' x").status, 2);
  const auto not_a_sheet = write("n.rb", "A1=\r\n");
  o = run(not_a_sheet);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("n.rb"), std::string::npos) << o.err;
}

// --set takes exactly what the placeholder question takes, through the same check: one number,
// blanks around it but none inside and no control character. Anything else, and a number too
// small for the number type (it would be 0), is a usage error that names the option.
TEST_F(Wezcalc, SetTakesExactlyANumber) {
  const auto f = write("p.txt", "!=\n");
  struct Case {
    const char* options;  // the value in single quotes, as a shell passes it on
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {"--set '!= 5 '", 0, "!=  5\n", ""},
      {"--set '!=&H10'", 0, "!=  16\n", ""},
      {"--set '!=-2.5E1'", 0, "!= ─25\n", ""},
      {"--set '!=0.000'", 0, "!=  0\n", ""},
      {"--set '!=1e-300'", 0, "!=  1D─300\n", ""},
      {"--set '!='", 2, "", "„“ ist keine Zahl"},
      {"--set '!=  '", 2, "", "„  “ ist keine Zahl"},
      {"--set '!=1\n2'", 2, "", "„1\\n2“ ist keine Zahl"},
      {"--set '!=1 2'", 2, "", "„1 2“ ist keine Zahl"},
      {"--set '!=1\t'", 2, "", "„1\\t“ ist keine Zahl"},
      {"--set '!=5x'", 2, "", "„5x“ ist keine Zahl"},
      {"--set '!=1D400'", 2, "", "„1D400“ ist zu groß für den Zahlentyp"},
      {"--set '!=1e-400'", 2, "", "„1e-400“ ist zu klein für den Zahlentyp (es wäre 0)"},
      {"--single --set '!=1e-50'", 2, "", "„1e-50“ ist zu klein für den Zahlentyp (es wäre 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const Outcome o = run(std::string(c.options) + " --text " + f);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.out, c.out);
    const std::string err =
        *c.err ? std::string("wezcalc: --set: ") + c.err + "\nMehr dazu: wezcalc --help\n" : "";
    EXPECT_EQ(o.err, err);
  }
}

TEST_F(Wezcalc, HelpNamesEveryOption) {
  const Outcome o = run("--help");
  EXPECT_EQ(o.status, 0);
  for (const char* opt : {"--single", "--round", "--unit", "--set", "--text", "--help"}) {
    EXPECT_NE(o.out.find(opt), std::string::npos) << opt;
  }
}

TEST_F(Wezcalc, OutputHasNoControlBytes) {
  // A sheet file holding control bytes prints their glyphs.
  std::string calc = blanks(sheet::kNewSheetCells);
  calc.replace(kLineOne, 5,
               "\x01"
               "2+2=");
  const auto f = write("k.rb", weza::sheet::encode_sheet(calc, calc, 0));
  const Outcome o = run(f);
  EXPECT_EQ(o.out, "☺2+2=  4\n");
}

TEST_F(Wezcalc, RowsOfEveryLengthLoseOnlyTheirTrailingBlanks) {
  // Rows of every length up to 80 cells, each with blanks behind it and an "ä" (one code page 437
  // cell, two bytes of UTF-8) at a place that moves along the row, a third of the way in or next
  // to its end: the output gives each row as typed, without its trailing blanks and nothing more.
  std::string sheet = "1+1=\n";
  std::string expected = "1+1=  2\n";
  for (int length = 1; length <= 80; ++length) {
    std::string row;
    for (int i = 0; i < length; ++i) {
      const bool special = i == (length % 2 == 0 ? length / 3 : length - 2);
      row += special ? "ä" : (i % 5 == 3 ? " " : "x");
    }
    if (row.back() == ' ') row.back() = 'x';
    const std::string blanks(static_cast<std::size_t>(80 - length), ' ');
    sheet += row + blanks + "\n";
    expected += row + "\n";
  }
  sheet += "\n   \n";  // empty rows at the end are left out
  const Outcome o = run("--text " + write("l.txt", sheet));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, expected);
  EXPECT_EQ(o.err, "");
}

}  // namespace
}  // namespace weza::test
